#pragma once
// GDI+-shaped text: a font made from a device context and a GDI font, and the glyph
// options of driver-string drawing (Graphics::DrawDriverString).

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiPlusTypes.h"

#include <memory>

namespace Gdiplus {

enum DriverStringOptions {
    DriverStringOptionsCmapLookup = 1,
    DriverStringOptionsVertical = 2,
    DriverStringOptionsRealizedAdvance = 4,
    DriverStringOptionsLimitSubpixel = 8,
};

enum TextRenderingHint {
    TextRenderingHintSystemDefault = 0,
    TextRenderingHintSingleBitPerPixelGridFit = 1,
    TextRenderingHintSingleBitPerPixel = 2,
    TextRenderingHintAntiAliasGridFit = 3,
    TextRenderingHintAntiAlias = 4,
    TextRenderingHintClearTypeGridFit = 5,
};

struct ResolvedFont;

class Font {
public:
    // The GDI font's face, style and height (its LOGFONT); the context is not otherwise
    // used. A handle that is no font leaves the font unavailable.
    Font(HDC hdc, HFONT font);

    bool IsAvailable() const { return available_; }
    Status GetLastStatus() const { return available_ ? Ok : InvalidParameter; }
    const LOGFONT& logFont() const { return logFont_; }
    // The drawing layer's own font and the glyphs of the text drawn last, made on first
    // use and kept with the font.
    ResolvedFont& resolved() const;

private:
    LOGFONT logFont_{};
    bool available_ = false;
    mutable std::shared_ptr<ResolvedFont> resolved_;
};

} // namespace Gdiplus
