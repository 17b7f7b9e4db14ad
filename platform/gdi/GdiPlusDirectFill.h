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
#include <array>
#include <cstddef>
#include <functional>

class QImage;
class QPainter;

namespace Gdiplus {

// Where a fill lands: the image (if the device is one), the device pixels that may be
// drawn, the smoothing, and a painter on the device, clipped to those pixels, made only
// when a fill leaves its pixels to the painter.
class FillDevice {
public:
    virtual QImage* image() = 0;
    virtual const QRect& bounds() const = 0;
    virtual bool smoothed() const = 0;
    virtual QPainter& painter() = 0;

protected:
    ~FillDevice() = default;
};

// Fills an area given in device pixels with a brush whose world coordinates land on the
// device through toDevice, through the painter (a surface that does not blend directly)
// or onto the surface directly.
void fillGradient(FillDevice& device, const QPainterPath& deviceArea, const GradientBrush& brush, const Matrix& toDevice);

// The same for a solid colour (ARGB).
void fillSolid(FillDevice& device, const QPainterPath& deviceArea, ARGB colour);

// Fills a path whose world coordinates land on the device through toDevice. A fill kept
// from before is found by the path's figures, without making its area on the device.
void fillFigure(FillDevice& device, const GraphicsPath& path, const Brush& brush, const Matrix& toDevice);

// A shape named by the call that makes it: its kind and numbers, which decide its path.
struct ShapeName {
    char kind = 0;
    std::array<REAL, 6> numbers{};
};

// The same for the path make makes (answering whether it could), found by the shape's
// name: a kept fill is laid without making the path.
Status fillShape(FillDevice& device, const ShapeName& shape, const std::function<Status(GraphicsPath&)>& make, const Brush& brush,
                 const Matrix& toDevice);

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
