#pragma once
// Texts laid out once and drawn again from their glyphs. The painter's own text drawing
// resolves the font and shapes the text on every call; a laid-out text keeps the glyph
// runs that drawing hands the raster engine, each at the origin it is handed, and draws
// them through the raw fonts' engines with the same device positions, so the pixels are
// the painter's. Only texts whose drawing is known to reduce to that are kept (one line,
// left to right, no controls, marks or decorations, glyphs small enough for the glyph
// cache); for every other text the answer is none and the caller draws as before.

#include "platform/win32/Types.h"

#include <QGlyphRun>
#include <QPointF>
#include <QString>
#include <memory>
#include <vector>

class QFont;
class QPainter;
class QTransform;

struct LaidGlyphs;

// One run of glyphs from one font engine, positions relative to its origin.
struct LaidOutRun {
    QGlyphRun glyphs;
    QPointF origin;
    // The glyph coverages the run was laid with last (GlyphCoverage.cpp).
    mutable std::shared_ptr<LaidGlyphs> laid;
};
using LaidOutText = std::vector<LaidOutRun>;

// The runs of QPainter::drawText(QPointF(0, 0), text) with the LOGFONT's font.
const LaidOutText* laidOutLine(const LOGFONT& logFont, const QFont& font, const QString& text);

// The runs of QPainter::drawText(rect, flags, text) for a rectangle at (0, 0); only
// single lines placed left and top, without word wrap, are laid out.
const LaidOutText* laidOutBox(const LOGFONT& logFont, const QFont& font, const QString& text, int qtFlags);

// Whether the font's glyphs under the transform come from the glyph cache, the only way
// a laid-out text is drawn; else the caller draws as before.
bool drawsFromGlyphCache(const QFont& font, const QTransform& transform, bool antialiased);

// Draws the runs with the painter's pen where the painter, under the transform, would
// have drawn them with each run's origin moved by shift. Leaves the painter's transform
// changed.
void drawLaidOut(QPainter& painter, const LaidOutText& text, const QTransform& transform, QPointF shift = {});

// Whether texts may be drawn laid out (the default) or always by the painter, for
// comparing the two; answers the setting before.
bool setLaidOutTexts(bool on);
bool laidOutTexts();
