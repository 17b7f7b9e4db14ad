#pragma once
// Fills that lay their pixels themselves. On a surface that blends directly
// (PixelBlend.h) a gradient fill lays the brush's colours at the pixels' centres, times
// the area's coverage (and the brush path's, for a path gradient) as the painter
// rasterises them, blended by the painter's arithmetic, so the pixels are the painter's.
// What it lays is kept for the next fill of the same area with a brush of the same
// colours in the same place. A solid fill is left to the painter until its area comes
// again in the same place; then the area's coverage is kept and laid in any colour.
// Kept fills that no recent drawing pass used give way when the store is full.

#include "platform/gdi/GdiPlusBrush.h"

#include <QPainterPath>
#include <QRect>
#include <cstddef>

class QImage;
class QPainter;

namespace Gdiplus {

// Fills an area given in device pixels, within bounds, with a brush whose world
// coordinates land on the device through toDevice, through the painter (a surface that
// does not blend directly) or onto the painter's surface directly.
void fillGradient(QPainter& painter, const QPainterPath& deviceArea, const GradientBrush& brush, const Matrix& toDevice,
                  const QRect& bounds);

// The same for a solid colour (ARGB).
void fillSolid(QPainter& painter, const QPainterPath& deviceArea, ARGB colour, const QRect& bounds);

// Whether fills may lay pixels themselves (the default) or leave every pixel to the
// painter, for comparing the two; answers the setting before.
bool setDirectFills(bool on);
bool directFills();

// A drawing pass begins: fills kept from before the last pass may give way.
void beginFillPass();

// The bytes the kept fills hold; the most they may hold, answering the limit before.
std::size_t keptFillBytes();
std::size_t setKeptFillLimit(std::size_t bytes);

} // namespace Gdiplus
