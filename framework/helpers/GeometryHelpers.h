#pragma once
// Rounding, points of lines and arrows, and blended fills of rectangles.

#include "platform/gdi/Gdi.h"
#include "platform/win32/Types.h"

// The floor, plus 1 when the fraction is 0.5 or more: halves round upward (2.5 gives 3,
// -2.5 gives -2). Values beyond the 32-bit range answer its nearest end.
int roundToInt(double value);

// ((a.x + b.x) / 2, (a.y + b.y) / 2), each cut toward zero.
POINT midPoint(const POINT& a, const POINT& b);

// The triangle of an arrow head at the tip of the line from start to tip, halfWidth to
// each side and length back along the line: base corner, tip, other base corner. When
// start and tip are the same point the head points up and down (tip, 5 above, 5 below)
// and the answer is false.
bool arrowHeadPoints(POINT points[3], int startX, int startY, int tipX, int tipY, int halfWidth, int length);

// Fills the rectangle row by row (vertical) or column by column (horizontal) with a
// blend from one colour to the other that eases out: fast at the start, and the last
// row stays just short of the end colour. System colours resolve through the table.
void fillVerticalBlend(HDC dc, const RECT& rect, COLORREF from, COLORREF to);
void fillHorizontalBlend(HDC dc, const RECT& rect, COLORREF from, COLORREF to);
