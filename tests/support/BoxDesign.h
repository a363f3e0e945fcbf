#pragma once

#include <QObject>
#include <QRect>
#include <QTemporaryDir>
#include <functional>

#include "layout/LabelLayout.h"
#include "objects/graphic/Glshapes.h"
#include "surface/Gqzpanel32.h"
#include "surface/LabelObjectFiler.h"

// A label file "design.QZ" in `folder` holding one rectangle at `bounds`, styled by `style`, on
// the default layout.
inline QString WriteBoxDesign(const QTemporaryDir& folder, const QRect& bounds,
                              const std::function<void(TGLabelShapes&)>& style = {})
{
    const QString design = folder.filePath(QStringLiteral("design.QZ"));
    QObject owner;
    TGTessalyPanel32 panel(&owner, nullptr);
    auto* shape = new TGLabelShapes(&owner);
    shape->SetParent(&panel);
    shape->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    if (style)
        style(*shape);
    TGLabelObjectFiler().WriteLabelFile(&panel, design, DefaultLayout());
    return design;
}
