#pragma once
// LOGFONT to QFont at 96 dpi, for the platform's drawing and measuring code (the only
// place that may see Qt types).

#include "platform/win32/Types.h"

#include <QFont>
#include <string>

class QPaintDevice;

// Needs a GUI application (ensureGuiApplication). lfHeight: negative = character height,
// positive = cell height (ascent + descent), 0 = a 16-pixel cell, all in pixels.
QFont qFontFor(const LOGFONT& font);

// qFontFor kept by the LOGFONT's description, so that a font met again is not resolved
// again (a bounded store).
QFont keptQFontFor(const LOGFONT& font);

// Every field of a LOGFONT, the face name up to its end, as a key.
std::string logFontKey(const LOGFONT& font);

// The full-width cell advance of a font, in pixels: the advance of a Chinese character.
int fullWidthAdvance(const QFont& font);

// A 96 dpi device to take font metrics against, so that no screen setting plays a part.
const QPaintDevice* device96();
