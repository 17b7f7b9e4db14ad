/*
 * Measures GB2312 text by cutting it into units, each a UTF-16 character or a marker for half a
 * full-width cell, and looking up the ABC widths of each unit. Extents and ABC queries share that
 * lookup and its cache in the font object, so their results agree. Text metrics come straight from
 * the Qt font, both for a context's font and for the faces reported by enumeration. Enumeration
 * first builds a list of faces from the substitution table and the installed families, then calls
 * back for each matching character set.
 */
#include "platform/gdi/GdiText.h"

#include "platform/app/GuiApplication.h"
#include "platform/app/LibraryAllocations.h"
#include "platform/gdi/FontSubstitution.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/QtFont.h"
#include "platform/text/Gb2312.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

constexpr char16_t halfCellKey = 0xFFFF; // a noncharacter: never the result of a conversion
constexpr UINT maxRange = 0x10000;

bool isGbByte(unsigned char c) { return c >= 0xA1 && c <= 0xFE; }

// The characters of every lead and trail byte pair, converted once.
char16_t pairCharacter(unsigned char lead, unsigned char trail)
{
    // One row of 94 trail bytes for each of the 87 lead bytes 0xA1 to 0xF7. Lead 0xB0 with trail
    // 0xA1 is entry 15 * 94 + 0 = 1410. Callers must check both bytes first, as the index is not
    // checked here.
    static const std::vector<char16_t> table = [] {
        std::string pairs;
        for (int l = 0xA1; l <= 0xF7; ++l)
            for (int t = 0xA1; t <= 0xFE; ++t) {
                pairs += char(l);
                pairs += char(t);
                pairs += '\n'; // keeps the pairs apart when one does not convert
            }
        const std::u16string converted = utf16FromGb2312(pairs);
        std::vector<char16_t> characters;
        characters.reserve(87 * 94);
        std::size_t start = 0;
        for (std::size_t i = 0; i < converted.size(); ++i)
            if (converted[i] == u'\n') {
                // A pair that did not become exactly one UTF-16 unit takes the replacement
                // character, so later pairs keep their places.
                characters.push_back(i - start == 1 ? converted[start] : char16_t(0xFFFD));
                start = i + 1;
            }
        // Keeps the table at full size, and each index within it, even if the conversion gave
        // fewer lines.
        characters.resize(87 * 94, 0xFFFD);
        return characters;
    }();
    return table[std::size_t(lead - 0xA1) * 94 + std::size_t(trail - 0xA1)];
}

// A byte taken alone: a character of its own, or half of a double-byte character.
char16_t byteUnit(unsigned char byte)
{
    // 0x41 gives 'A', 0xB0 gives the half-cell key and 0x80 gives '?'.
    if (byte < 0x80)
        return char16_t(byte);
    return isGbByte(byte) ? halfCellKey : u'?';
}

template <class F>
void forEachUnit(const char* text, int count, F&& f)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    for (int i = 0; i < count;) {
        // A lead byte at the very end, or before a byte that cannot be a trail, is taken alone.
        // The bytes 0x41 0xB0 0xA1 0xB0 give 'A', one paired character and one half cell. A count
        // of 0 reads nothing.
        if (isGbLeadByte(bytes[i]) && i + 1 < count && isGbByte(bytes[i + 1])) {
            f(pairCharacter(bytes[i], bytes[i + 1]));
            i += 2;
        } else {
            f(byteUnit(bytes[i]));
            ++i;
        }
    }
}

std::optional<char16_t> unitForCode(UINT code)
{
    if (code <= 0xFF)
        return byteUnit((unsigned char)code);
    // A signed char holding 0xB0 arrives as 0xFFFFFFB0; its low byte is the one meant.
    if (code >= 0xFFFFFF80u)
        return byteUnit((unsigned char)(code & 0xFF));
    if (code <= 0xFFFF) {
        const auto lead = (unsigned char)(code >> 8);
        const auto trail = (unsigned char)(code & 0xFF);
        if (isGbLeadByte(lead) && isGbByte(trail))
            return pairCharacter(lead, trail);
    }
    return std::nullopt;
}

ABC measureUnit(const QFont& font, char16_t unit)
{
    ABC abc;
    if (unit == halfCellKey) {
        LibraryAllocations qtCaches;
        // Rounded up: a full-width advance of 15 gives 8.
        abc.abcB = UINT((fullWidthAdvance(font) + 1) / 2);
        return abc;
    }
    LibraryAllocations qtCaches;
    const QFontMetricsF metrics(font, device96());
    const QChar character(unit);
    const int advance = int(std::lround(metrics.horizontalAdvance(character)));
    const QRectF ink = metrics.boundingRect(character);
    // A blank with no advance keeps all three widths at 0, so it adds nothing to an extent.
    if (ink.width() <= 0 || ink.height() <= 0) {
        if (advance > 0) {
            abc.abcB = 1;
            abc.abcC = advance - 1;
        }
        return abc;
    }
    // The ink is rounded outward to whole pixels and C takes up the difference, so the sum stays
    // the advance. Ink from -0.4 to 8.3 with an advance of 8 gives A = -1, B = 10 and C = -1.
    abc.abcA = int(std::floor(ink.left()));
    const int right = int(std::ceil(ink.right()));
    const int b = std::max(1, right - abc.abcA);
    abc.abcB = UINT(b);
    abc.abcC = advance - abc.abcA - b;
    return abc;
}

// Measures a unit on its first use and keeps the result in the font object. All lone halves share
// the entry under halfCellKey.
const ABC& unitWidths(HFONT__& font, char16_t unit)
{
    auto it = font.widths.find(unit);
    if (it == font.widths.end())
        it = font.widths.emplace(unit, measureUnit(font.font, unit)).first;
    return it->second;
}

LONG advanceOf(const ABC& abc)
{
    // A and C can be negative, so B is made signed before the sum.
    return abc.abcA + LONG(abc.abcB) + abc.abcC;
}

TEXTMETRICA textMetricsOf(const LOGFONT& logFont, const QFont& font)
{
    LibraryAllocations qtCaches;
    const QFontMetrics metrics(font, device96());
    TEXTMETRICA tm;
    tm.tmAscent = metrics.ascent();
    tm.tmDescent = metrics.descent();
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    // The part of the height beyond the font's pixel size, or 0 when the font is not taller than
    // that.
    tm.tmInternalLeading = std::max(0, tm.tmHeight - font.pixelSize());
    tm.tmExternalLeading = std::max(0, metrics.leading());
    tm.tmAveCharWidth = metrics.averageCharWidth();
    tm.tmMaxCharWidth = metrics.maxWidth();
    tm.tmWeight = logFont.lfWeight <= 0 ? FW_NORMAL : std::min<LONG>(logFont.lfWeight, 1000);
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = '?';
    tm.tmBreakChar = ' ';
    tm.tmItalic = logFont.lfItalic ? 1 : 0;
    tm.tmUnderlined = logFont.lfUnderline ? 1 : 0;
    tm.tmStruckOut = logFont.lfStrikeOut ? 1 : 0;
    const bool fixedPitch = QFontInfo(font).fixedPitch();
    // The high four bits carry the family from the LOGFONT; the pitch bit comes from the font Qt
    // actually chose.
    tm.tmPitchAndFamily = BYTE((logFont.lfPitchAndFamily & 0xF0) | TMPF_VECTOR | TMPF_TRUETYPE | (fixedPitch ? 0 : TMPF_FIXED_PITCH));
    tm.tmCharSet = logFont.lfCharSet == DEFAULT_CHARSET ? GB2312_CHARSET : logFont.lfCharSet;
    return tm;
}

HFONT__* fontOf(HDC hdc)
{
    HDC__* dc = deviceContext(hdc);
    return dc ? resolvedFont(dc->state.font) : nullptr;
}

// The character sets a face covers, as GDI names them.
std::vector<BYTE> charSetsOf(const QString& family)
{
    std::vector<BYTE> sets;
    LibraryAllocations qtCaches;
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    if (systems.contains(QFontDatabase::Latin))
        sets.push_back(ANSI_CHARSET);
    if (systems.contains(QFontDatabase::Symbol))
        sets.push_back(SYMBOL_CHARSET);
    if (systems.contains(QFontDatabase::SimplifiedChinese))
        sets.push_back(GB2312_CHARSET);
    return sets;
}

struct EnumeratedFace {
    std::string name; // GB2312
    QString installed;
};

std::vector<EnumeratedFace> enumeratedFaces()
{
    std::vector<EnumeratedFace> faces;
    auto named = [&](const std::string& name) {
        return std::any_of(faces.begin(), faces.end(), [&](const EnumeratedFace& f) { return sameFaceName(f.name, name); });
    };
    QStringList families;
    {
        LibraryAllocations qtCaches;
        families = QFontDatabase::families();
    }
    auto scalable = [](const QString& family) {
        LibraryAllocations qtCaches;
        return QFontDatabase::isSmoothlyScalable(family);
    };
    // Table rows go in first, so an installed family whose name a row already took is skipped
    // below.
    for (const FontSubstitute& row : fontSubstitutes()) {
        const QString installed = QString::fromUtf8(row.installed);
        if (families.contains(installed) && scalable(installed))
            faces.push_back({gbText(row.face), installed});
    }
    for (const QString& family : families) {
        const std::string utf8 = family.toStdString();
        const std::string gb = gb2312FromUtf8(utf8);
        // Converting back must give the same name; otherwise characters were lost and the face
        // could not be asked for by it.
        if (gb.empty() || gb.size() >= std::size_t(LF_FACESIZE) || utf8FromGb2312(gb) != utf8)
            continue; // a face name LOGFONT cannot hold
        if (!named(gb) && scalable(family))
            faces.push_back({gb, family});
    }
    return faces;
}

} // namespace

BOOL GetTextExtentPoint32A(HDC hdc, const char* text, int count, SIZE* size)
{
    if (!size || count < 0 || (count > 0 && !text))
        return FALSE;
    HFONT__* font = fontOf(hdc);
    if (!font)
        return FALSE;
    // Summed in 64 bits so a long text cannot overflow before the clamp to what LONG holds.
    std::int64_t width = 0;
    forEachUnit(text, count, [&](char16_t unit) { width += advanceOf(unitWidths(*font, unit)); });
    LibraryAllocations qtCaches;
    const QFontMetrics metrics(font->font, device96());
    size->cx = LONG(std::clamp<std::int64_t>(width, 0, std::numeric_limits<LONG>::max()));
    size->cy = metrics.ascent() + metrics.descent();
    return TRUE;
}

BOOL GetCharABCWidthsA(HDC hdc, UINT first, UINT last, ABC* widths)
{
    if (!widths || last < first || last - first >= maxRange)
        return FALSE;
    // The whole range is converted before any width is written, so a bad code fails the call with
    // the caller's array untouched. The range 0xFF to 0x100 fails this way, as 0x01 is no lead
    // byte.
    std::vector<char16_t> units;
    for (UINT code = first;; ++code) {
        const std::optional<char16_t> unit = unitForCode(code);
        if (!unit)
            return FALSE;
        units.push_back(*unit);
        // Tested after the work, not in the loop's head: with last at 0xFFFFFFFF the code would
        // wrap to 0 and a test for code <= last would never end the loop.
        if (code == last)
            break;
    }
    HFONT__* font = fontOf(hdc);
    if (!font)
        return FALSE;
    for (std::size_t i = 0; i < units.size(); ++i)
        widths[i] = unitWidths(*font, units[i]);
    return TRUE;
}

BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* metrics)
{
    if (!metrics)
        return FALSE;
    HFONT__* font = fontOf(hdc);
    if (!font)
        return FALSE;
    *metrics = textMetricsOf(font->logFont, font->font);
    return TRUE;
}

int EnumFontFamiliesExA(HDC, const LOGFONTA* font, FONTENUMPROCA proc, LPARAM data, DWORD)
{
    if (!font || !proc || !ensureGuiApplication())
        return 0;
    const std::string wanted = faceNameOf(*font);
    int answer = 0;
    for (const EnumeratedFace& face : enumeratedFaces()) {
        if (!wanted.empty() && !sameFaceName(wanted, face.name))
            continue;
        for (BYTE charSet : charSetsOf(face.installed)) {
            // DEFAULT_CHARSET lets every set through, so a face covering Latin and Chinese is
            // reported twice, each time with the actual set.
            if (font->lfCharSet != DEFAULT_CHARSET && font->lfCharSet != charSet)
                continue;
            LOGFONTA reported;
            reported.lfHeight = 16;
            reported.lfWeight = FW_NORMAL;
            reported.lfCharSet = charSet;
            reported.lfOutPrecision = 3;  // stroke precision
            reported.lfClipPrecision = 2; // stroke precision
            reported.lfQuality = 1;       // draft
            {
                LibraryAllocations qtCaches;
                reported.lfPitchAndFamily = QFontDatabase::isFixedPitch(face.installed) ? 1 : 2;
            }
            face.name.copy(reported.lfFaceName, LF_FACESIZE - 1);
            const TEXTMETRICA metrics = textMetricsOf(reported, qFontFor(reported));
            // Both structures are locals of this pass, so the callback must copy what it wants to
            // keep.
            answer = proc(&reported, &metrics, TRUETYPE_FONTTYPE, data);
            if (answer == 0)
                return 0;
        }
    }
    return answer;
}
