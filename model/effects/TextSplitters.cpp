/*
 * Cuts a byte string into one- and two-byte characters and lays them out as separate TextActors
 * along the line of the text. A running x moves on by the ABC widths of each character, so a
 * letter's place depends on those before it. The widths come from a device context with the font
 * at the actor's height, while the letters themselves get the text's font unchanged.
 */
#include "model/effects/TextSplitters.h"

#include "framework/ObjectFactory.h"
#include "framework/helpers/FontHelpers.h"
#include "model/actors/TextActor.h"
#include "platform/text/Gb2312.h"

#include <algorithm>

TAVU_REGISTER_CLASS(TextSplitter)
TAVU_REGISTER_CLASS(CharacterSplitter)

namespace {
bool isGbTrailByte(unsigned char c) { return c >= 0xA1 && c <= 0xFE; }
} // namespace

std::size_t characterLengthAt(const std::string& text, std::size_t i)
{
    const auto byte = (unsigned char)text[i];
    // A lead byte at the end of the text, or one without a trail byte after it, counts as a single
    // character. The result is never 0, which keeps the loop in split moving.
    return isGbLeadByte(byte) && i + 1 < text.size() && isGbTrailByte((unsigned char)text[i + 1]) ? 2 : 1;
}

namespace {

UINT codeOf(const std::string& character)
{
    const auto first = (unsigned char)character[0];
    // Lead byte 0xB0 and trail byte 0xA1 give the code 0xB0A1; a single byte is its own code.
    return character.size() == 2 ? (UINT(first) << 8 | (unsigned char)character[1]) : UINT(first);
}

// A character the font gives no ABC widths for takes its extent as B.
ABC extentAsWidths(HDC dc, const std::string& character)
{
    SIZE extent{};
    GetTextExtentPoint32A(dc, character.data(), int(character.size()), &extent);
    ABC widths{};
    // A and C stay 0, so the whole extent becomes the advance. The lower bound keeps a negative
    // extent from turning into a huge unsigned width.
    widths.abcB = UINT(std::max<LONG>(extent.cx, 0));
    return widths;
}

} // namespace

ABC characterWidths(HDC dc, const std::string& character)
{
    ABC widths;
    const UINT code = codeOf(character);
    return GetCharABCWidthsA(dc, code, code, &widths) ? widths : extentAsWidths(dc, character);
}

TextSplitter::TextSplitter(ObjInputStream& in)
    : Pobject(in)
{
}

ClassId TextSplitter::classId() const { return ClassIds::TextSplitter; }
TextSplitter::~TextSplitter() = default;

CharacterSplitter::CharacterSplitter(ObjInputStream& in)
    : TextSplitter(in)
{
}

ClassId CharacterSplitter::classId() const { return ClassIds::CharacterSplitter; }
CharacterSplitter::~CharacterSplitter() = default;

// Within the class this hides the free function of the same name. It reports failure instead of
// falling back, so split has to call extentAsWidths itself, also for an override.
bool CharacterSplitter::characterWidths(HDC dc, UINT code, ABC& widths) const
{
    return GetCharABCWidthsA(dc, code, code, &widths);
}

void CharacterSplitter::split(OwnedPtrVector<Actor>& list, const TextActor& text) const
{
    const std::string& bytes = text.getText();
    if (bytes.empty())
        return;
    int x = 0, y = 0, width = 0, height = 0;
    text.getPosition(x, y);
    text.getSize(width, height);
    LOGFONT measuring = text.getFont();
    measuring.lfHeight = height;
    const FontMeasure measure(measuring);
    for (std::size_t i = 0; i < bytes.size();) {
        const std::string character = bytes.substr(i, characterLengthAt(bytes, i));
        ABC widths;
        if (!characterWidths(measure.dc(), codeOf(character), widths))
            widths = extentAsWidths(measure.dc(), character);
        // The first letter skips its A so that it starts exactly at the text's x. With x 10 and
        // widths A 1, B 8, C 1 for both characters, the first letter lies at 10, x moves to 19,
        // and the second lies at 20.
        if (i > 0)
            x += widths.abcA;
        auto* letter = new TextActor(character, text.getColour(), x, y, int(widths.abcB), height);
        letter->setFont(text.getFont());
        letter->setBrightness(text.getBrightness());
        letter->resetScripts();
        list.push_back(letter);
        // C is negative for a glyph that overhangs its cell: B 8 and C -2 advance by only 6.
        x += int(widths.abcB) + widths.abcC;
        // Counts bytes, not characters, so a two-byte character is passed in one step.
        i += character.size();
    }
}
