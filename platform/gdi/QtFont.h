#pragma once
// LOGFONT to QFont at 96 dpi, for the platform's drawing and measuring code (the only
// place that may see Qt types).

#include "platform/win32/Types.h"

#include <QFont>

class QPaintDevice;

// Needs a GUI application (ensureGuiApplication). lfHeight: negative = character height,
// positive = cell height (ascent + descent), 0 = a 16-pixel cell, all in pixels.
QFont qFontFor(const LOGFONT& font);

// The full-width cell advance of a font, in pixels: the advance of a Chinese character.
int fullWidthAdvance(const QFont& font);

// A 96 dpi device to take font metrics against, so that no screen setting plays a part.
const QPaintDevice* device96();
