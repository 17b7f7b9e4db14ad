#pragma once
// Measuring text in a font without a window, on a memory device context. What the
// widths of single bytes of double-byte characters are is set out in
// platform/gdi/GdiText.h.

#include "platform/gdi/GdiText.h"
#include "platform/win32/Types.h"

#include <string_view>

// A font selected into a memory device context of its own, for many measurements in
// one font: each character is measured once and kept.
class FontMeasure {
public:
    explicit FontMeasure(const LOGFONT& font);
    ~FontMeasure();
    FontMeasure(const FontMeasure&) = delete;
    FontMeasure& operator=(const FontMeasure&) = delete;

    HDC dc() const { return dc_; }
    // measureTextExtent in this font.
    SIZE textExtent(std::string_view text, std::size_t length, LONG* firstA = nullptr) const;

private:
    HDC dc_;
    HFONT font_;
    HGDIOBJ previous_;
};

// The ABC widths of the characters first to last (widths holds last - first + 1);
// true when the device context answered them.
bool getCharAbcWidths(const LOGFONT& font, UINT first, UINT last, ABC* widths);

// The extent of the first length bytes of the text (at most its size) without the
// overhangs at both ends: the first byte's A width and the last byte's C width are
// taken off the width. firstA, when given, receives the first byte's A width, or 0 when
// the font gave none. An empty measure is 1 x 10 and leaves firstA as it was.
SIZE measureTextExtent(const LOGFONT& font, std::string_view text, std::size_t length, LONG* firstA = nullptr);
