/*
 * Adds constructors and small calculations to the Win32 structures by inheritance, with no data
 * members of its own, so a TRect can be passed where a RECT is expected. The helpers return new
 * values and leave the object they are called on unchanged. Emptiness, containment and
 * intersection all follow the same half-open rule, so a point on a shared edge belongs to one of
 * two adjoining rectangles.
 */
#pragma once
// The framework's point, size and rectangle: the Win32 structures with a few helpers.
// Rectangles exclude their right and bottom edges.

#include "platform/win32/Types.h"

#include <algorithm>

struct TPoint : POINT {
    TPoint() = default;
    TPoint(int x_, int y_) { x = x_, y = y_; }
    TPoint(const POINT& p)
        : POINT(p)
    {
    }
    TPoint Offset(int dx, int dy) const { return TPoint(x + dx, y + dy); }
};

struct TSize : SIZE {
    TSize() = default;
    TSize(int cx_, int cy_) { cx = cx_, cy = cy_; }
    TSize(const SIZE& s)
        : SIZE(s)
    {
    }
};

struct TRect : RECT {
    TRect() = default;
    TRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
    TRect(const RECT& r)
        : RECT(r)
    {
    }
    TRect(const TPoint& origin, const TSize& extent)
        : TRect(origin.x, origin.y, origin.x + extent.cx, origin.y + extent.cy)
    {
    }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    TSize Size() const { return TSize(Width(), Height()); }
    TPoint TopLeft() const { return TPoint(left, top); }
    TPoint BottomRight() const { return TPoint(right, bottom); }
    // A rectangle whose edges are reversed counts as empty too; Width or Height is then negative,
    // so test this before using them as sizes.
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(const POINT& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    TRect OffsetBy(int dx, int dy) const { return TRect(left + dx, top + dy, right + dx, bottom + dy); }
    TRect operator&(const TRect& o) const
    {
        // Rectangles that don't overlap give crossed edges: 0..10 and 20..30 yield left 20, right
        // 10. Those that merely touch, 0..10 and 10..20, yield zero width. Both become the default
        // rectangle.
        TRect r(std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom));
        return r.IsEmpty() ? TRect() : r;
    }
};
