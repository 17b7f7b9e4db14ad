/*
 * Translates fonts between Windows LOGFONT structures and the stored form: a name, a style byte
 * and a height. Presentations hold Java font names and heights in pixels, current designs hold
 * Windows face names and heights as they are. The lookups in both directions walk the same table,
 * and readLogFont converts the layouts of older versions on the way in.
 */
#include "model/fonts/Fonts.h"

#include "framework/helpers/GeometryHelpers.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/StreamKinds.h"
#include "model/scripts/ScriptText.h"
#include "platform/gdi/FontSubstitution.h"
#include "platform/text/Gb2312.h"

#include <cmath>
#include <cstring>

namespace {

constexpr const char* fallbackJavaName = "TimesRoman";
constexpr const char* fallbackFace = "Times New Roman";

void copyFace(char* face, const char* text)
{
    // Cuts the text at LF_FACESIZE - 1 characters, which leaves room for the terminator. The
    // target must hold LF_FACESIZE characters.
    const std::size_t length = strnlen(text, LF_FACESIZE - 1);
    std::memcpy(face, text, length);
    face[length] = '\0';
}

// Style words of the oldest layouts: bit 0 bold, bit 1 italic, bit 18 strike-out, bit 19 underline.
std::uint8_t styleByteOfWord(std::int32_t word)
{
    const std::uint32_t bits = std::uint32_t(word);
    // Bold and italic have the same bits in the word and in the style byte, so they are copied
    // directly. The word 0x80001 gives bold and underline.
    std::uint8_t style = std::uint8_t(bits & 0x03);
    if (bits & (1u << 19))
        style |= FontStyleBits::Underline;
    if (bits & (1u << 18))
        style |= FontStyleBits::StrikeOut;
    return style;
}

} // namespace

// The row of null pointers ends the table; the loops stop there, so new rows belong above it.
const JavaFontName javaFontTable[] = {
    {"TimesRoman", "Times New Roman"},
    {"Courier", "Courier New"},
    {"Dialog", "System"},
    {"Helvetica", "Arial"},
    {"Symbol", "Symbol"},
    {nullptr, nullptr},
};

std::uint8_t styleByteOf(const LOGFONT& font)
{
    std::uint8_t style = 0;
    // Any weight above normal counts as bold, so a weight of 500 is stored as bold and comes back
    // as FW_BOLD, 700.
    if (font.lfWeight > FW_NORMAL)
        style |= FontStyleBits::Bold;
    if (font.lfItalic)
        style |= FontStyleBits::Italic;
    if (font.lfUnderline)
        style |= FontStyleBits::Underline;
    if (font.lfStrikeOut)
        style |= FontStyleBits::StrikeOut;
    return style;
}

// Sets the weight either way, but the other three flags are just switched on. The font must come
// in with them cleared, as readLogFont does.
void applyStyleByte(LOGFONT& font, std::uint8_t style)
{
    font.lfWeight = (style & FontStyleBits::Bold) ? FW_BOLD : FW_NORMAL;
    if (style & FontStyleBits::Italic)
        font.lfItalic = 1;
    if (style & FontStyleBits::Underline)
        font.lfUnderline = 1;
    if (style & FontStyleBits::StrikeOut)
        font.lfStrikeOut = 1;
}

// The name is filled in even when the face is not in the table, with the fallback; the result
// tells the two cases apart. A null javaName asks for the test alone.
bool javaNameFor(const char* face, const char** javaName)
{
    const char* name = fallbackJavaName;
    bool found = false;
    for (const JavaFontName* row = javaFontTable; row->javaName; ++row) {
        if (face && sameFaceName(face, row->windowsFace)) {
            name = row->javaName;
            found = true;
            break;
        }
    }
    if (javaName)
        *javaName = name;
    return found;
}

bool windowsFaceFor(const char* javaName, char* face)
{
    for (const JavaFontName* row = javaFontTable; row->javaName; ++row) {
        if (javaName && sameFaceName(javaName, row->javaName)) {
            copyFace(face, row->windowsFace);
            return true;
        }
    }
    copyFace(face, fallbackFace);
    return false;
}

bool isStandardJavaFont(const char* face) { return javaNameFor(face, nullptr); }

// 12 points become 16 pixels at 96 pixels per inch; MulDiv rounds to the nearest whole number.
int pointsToPixels(int points) { return MulDiv(points, 96, 72); }

// Rounds down, also below zero: 15 gives 11, and -15 gives -12.
int floorThreeQuarters(int value) { return int(std::floor(double(value) * 0.75)); }

void writeLogFont(ObjOutputStream& out, const LOGFONT& font)
{
    const bool presentation = out.getMagic() == PresentationMagic;
    const std::string face = faceNameOf(font);
    if (presentation) {
        const char* javaName = nullptr;
        // A face outside the table goes into a presentation as TimesRoman, so its own name is not
        // kept there.
        javaNameFor(face.c_str(), &javaName);
        out << std::string(javaName);
    } else {
        out << face;
    }
    out << styleByteOf(font);
    out << std::int32_t(presentation ? pointsToPixels(font.lfHeight) : font.lfHeight);
}

void readLogFont(ObjInputStream& in, LOGFONT& font)
{
    font = LOGFONT{};
    // The zeroed structure would mean ANSI_CHARSET, which is 0, so the default set is asked for
    // explicitly.
    font.lfCharSet = DEFAULT_CHARSET;
    const int version = in.getVersion(-1);
    const bool presentation = in.getMagic() == PresentationMagic;
    if (presentation || version < 81) {
        std::string javaName;
        in >> javaName;
        windowsFaceFor(javaName.c_str(), font.lfFaceName);
    } else {
        in.readString(font.lfFaceName, LF_FACESIZE);
    }

    std::uint8_t style = 0;
    if (version >= 50) {
        in >> style;
    } else {
        std::int32_t word = 0;
        in >> word;
        style = styleByteOfWord(word);
    }
    applyStyleByte(font, style);

    std::int32_t height = 0;
    in >> height;
    in.check();
    // Both steps apply to a design older than version 65, in this order: a height of 100 becomes
    // 168 and then 126. Versions 65 to 80 get the second step alone, and the height in a
    // presentation stays as stored.
    if (!presentation) {
        if (version < 65)
            height = roundToInt(height * 1.681134259259259);
        if (version < 81)
            height = floorThreeQuarters(height);
    }
    font.lfHeight = height;
}

std::string nonJavaFontWarning(const char* face)
{
    std::string text = formatText(
        gbText(u8"字体“%s”不是标准的 Java 字体，它在 Tavu 的 Java 程序启动时被替换为“Times New Roman”。\n字体必须是下列之一：\n")
            .c_str(),
        face ? face : "");
    // Lists the Windows faces and not the Java names, since those are the names a user picks from.
    for (const JavaFontName* row = javaFontTable; row->javaName; ++row)
        text += std::string(row->windowsFace) + "\n";
    return text;
}

const std::string& windowsFontNotFoundText() { return gbText(u8"Windows 字体未找到"); }
