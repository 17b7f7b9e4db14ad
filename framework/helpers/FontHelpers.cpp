#include "framework/helpers/FontHelpers.h"

#include "platform/gdi/Gdi.h"

#include <algorithm>

namespace {

// A memory device context with the font selected, freed with the font.
class FontContext {
public:
    explicit FontContext(const LOGFONT& font)
        : dc_(CreateCompatibleDC(nullptr))
        , font_(CreateFontIndirectA(&font))
        , previous_(SelectObject(dc_, font_))
    {
    }
    ~FontContext()
    {
        SelectObject(dc_, previous_);
        DeleteObject(font_);
        DeleteDC(dc_);
    }
    FontContext(const FontContext&) = delete;
    FontContext& operator=(const FontContext&) = delete;
    HDC dc() const { return dc_; }

private:
    HDC dc_;
    HFONT font_;
    HGDIOBJ previous_;
};

} // namespace

bool getCharAbcWidths(const LOGFONT& font, UINT first, UINT last, ABC* widths)
{
    FontContext context(font);
    return GetCharABCWidthsA(context.dc(), first, last, widths) == 1;
}

SIZE measureTextExtent(const LOGFONT& font, std::string_view text, std::size_t length, LONG* firstA)
{
    length = std::min(length, text.size());
    if (length == 0)
        return {1, 10};
    FontContext context(font);
    SIZE extent;
    GetTextExtentPoint32A(context.dc(), text.data(), int(std::min<std::size_t>(length, 0x7FFFFFFF)), &extent);
    ABC firstWidths;
    ABC lastWidths;
    const bool haveFirst = GetCharABCWidthsA(context.dc(), UINT((unsigned char)text[0]), UINT((unsigned char)text[0]), &firstWidths);
    const unsigned char lastByte = (unsigned char)text[length - 1];
    const bool haveLast = GetCharABCWidthsA(context.dc(), lastByte, lastByte, &lastWidths);
    if (haveFirst)
        extent.cx -= firstWidths.abcA;
    if (haveLast)
        extent.cx -= lastWidths.abcC;
    if (firstA)
        *firstA = haveFirst ? firstWidths.abcA : 0;
    return extent;
}
