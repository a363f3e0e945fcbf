#pragma once

// The pen styles, pen raster modes and brush styles of the classic GDI. Label files store them
// by these value names, so they are registered with Qt's meta-object system: a stream finds the
// names through QMetaEnum. This header holds the platform namespace's one Q_NAMESPACE.

#include <QObject>

namespace platform {
Q_NAMESPACE

enum class PenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

enum class PenMode {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor
};

enum class BrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

Q_ENUM_NS(PenStyle)
Q_ENUM_NS(PenMode)
Q_ENUM_NS(BrushStyle)

} // namespace platform
