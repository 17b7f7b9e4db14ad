#pragma once
// Laid-out texts laid on a surface's pixels without a painter. The raster engine blits
// each glyph's coverage from its glyph cache, in turn, at the glyph's device position
// taken to whole pixels; which coverage it blits follows from the glyph, the font, the
// transform's linear part and the position's fraction alone. Each such coverage is taken
// once from the painter's own drawing of that glyph alone (opaque white over clear
// pixels leaves the coverage in the alpha channel) and kept; laying it in the pen's
// colour uses the blit's arithmetic (PixelBlend.h), so the pixels are the painter's.

#include "platform/gdi/LaidOutText.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <cstddef>

class QTransform;

// Lays the text as drawLaidOut(painter, text, transform, shift) would with a solid pen of
// the premultiplied colour, on a surface clipped to the rectangle. False, with nothing
// laid, when the surface cannot be laid on directly or a glyph's coverage cannot be
// kept; the caller then draws through the painter.
bool layLaidOut(QImage& surface, const QRect& clip, const LaidOutText& text, const QTransform& transform, QPointF shift,
                QRgb premultiplied, bool antialiased);

// Whether laid-out texts may be laid directly (the default) or always drawn by the
// painter, for comparing the two; answers the setting before.
bool setLaidGlyphs(bool on);

// The bytes the kept coverages take, and the limit, for tests; setting answers the limit
// before.
std::size_t keptGlyphBytes();
std::size_t setKeptGlyphLimit(std::size_t bytes);
