#pragma once

// The rectangle of the classic GDI: Left, Top, Right, Bottom with the right and bottom edges
// exclusive. Geometry rules are written in this form; QRect (inclusive right/bottom) appears only
// at the edges where Qt is called.

#include <QRect>
#include <algorithm>

namespace platform {

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    // Region intersection: empty rectangles intersect nothing.
    bool Intersects(const TRect& other) const
    {
        return !IsEmpty() && !other.IsEmpty() && Left < other.Right && other.Left < Right && Top < other.Bottom
            && other.Top < Bottom;
    }
    QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
    static TRect FromQRect(const QRect& r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }
    static TRect Bounds(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }
    TRect Inflated(int dx, int dy) const { return {Left - dx, Top - dy, Right + dx, Bottom + dy}; }
    // Corners ordered so that Left <= Right and Top <= Bottom.
    TRect Normalized() const
    {
        return {std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right), std::max(Top, Bottom)};
    }
    bool operator==(const TRect&) const = default;
};

} // namespace platform
