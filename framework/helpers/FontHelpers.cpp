/*
 * Measures text by selecting a font into a private memory device context. FontMeasure holds the
 * context and font for its lifetime, and the free functions build a temporary one for each call,
 * so many measurements in one font are cheaper through a single FontMeasure.
 */
#include "framework/helpers/FontHelpers.h"

#include "platform/gdi/Gdi.h"

#include <algorithm>

// The initialisers run in the order the members are declared; previous_ must stay last because it
// needs both the context and the font.
FontMeasure::FontMeasure(const LOGFONT& font)
    : dc_(CreateCompatibleDC(nullptr))
    , font_(CreateFontIndirectA(&font))
    , previous_(SelectObject(dc_, font_))
{
}

FontMeasure::~FontMeasure()
{
    // The font must be deselected before it is deleted, and the context must outlive that step.
    SelectObject(dc_, previous_);
    DeleteObject(font_);
    DeleteDC(dc_);
}

SIZE FontMeasure::textExtent(std::string_view text, std::size_t length, LONG* firstA) const
{
    length = std::min(length, text.size());
    if (length == 0)
        return {1, 10};
    SIZE extent;
    GetTextExtentPoint32A(dc_, text.data(), int(std::min<std::size_t>(length, 0x7FFFFFFF)), &extent);
    ABC firstWidths;
    ABC lastWidths;
    const auto firstByte = (unsigned char)text[0];
    const auto lastByte = (unsigned char)text[length - 1];
    const bool haveFirst = GetCharABCWidthsA(dc_, firstByte, firstByte, &firstWidths);
    const bool haveLast = GetCharABCWidthsA(dc_, lastByte, lastByte, &lastWidths);
    // Each overhang comes off only when the font answered it: width 20 with A 1 and C 2 gives 17.
    // A negative overhang widens the result.
    if (haveFirst)
        extent.cx -= firstWidths.abcA;
    if (haveLast)
        extent.cx -= lastWidths.abcC;
    if (firstA)
        *firstA = haveFirst ? firstWidths.abcA : 0;
    return extent;
}

bool getCharAbcWidths(const LOGFONT& font, UINT first, UINT last, ABC* widths)
{
    FontMeasure measure(font);
    return GetCharABCWidthsA(measure.dc(), first, last, widths) == 1;
}

SIZE measureTextExtent(const LOGFONT& font, std::string_view text, std::size_t length, LONG* firstA)
{
    // Answers an empty measure before any context or font is created.
    if (std::min(length, text.size()) == 0)
        return {1, 10};
    return FontMeasure(font).textExtent(text, length, firstA);
}
