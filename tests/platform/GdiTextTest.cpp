/*
 * Exercises text measuring, font substitution, font enumeration and handle checks through the GDI
 * calls themselves. Most measuring tests describe a font with a small helper, select it into a
 * memory device context that lives as long as its wrapper object, and compare widths or metrics
 * with each other instead of with fixed numbers. Face names are written in UTF-8 and converted to
 * GB2312 before they reach the calls. The last test covers the rule the wrapper relies on: a font
 * can be deleted only once it is no longer selected.
 */
#include "platform/app/GuiApplication.h"
#include "platform/gdi/FontSubstitution.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiText.h"
#include "platform/text/Gb2312.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A negative height asks for the height of the characters, a positive one for the height of the
// whole cell, as the heights test below shows.
LOGFONT logFont(const char8_t* face, LONG height, LONG weight = FW_NORMAL, BYTE italic = 0)
{
    LOGFONT font;
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = italic;
    font.lfCharSet = DEFAULT_CHARSET;
    // At most LF_FACESIZE - 1 bytes are copied, and copy writes no terminator, so the last byte of
    // the array is left as it was.
    gbText(face).copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

// A memory device context with one font selected.
class FontDc {
public:
    explicit FontDc(const LOGFONT& font)
        : dc_(CreateCompatibleDC(nullptr))
        , font_(CreateFontIndirectA(&font))
        , old_(SelectObject(dc_, font_))
    {
    }
    ~FontDc()
    {
        // The old font goes back first because DeleteObject refuses a font that is still selected.
        SelectObject(dc_, old_);
        DeleteObject(font_);
        DeleteDC(dc_);
    }
    // The length is passed along, so a lone half of a double-byte character can be measured as it
    // stands.
    LONG width(const std::string& text) const
    {
        SIZE size;
        EXPECT_TRUE(GetTextExtentPoint32A(dc_, text.data(), int(text.size()), &size));
        return size.cx;
    }
    // Returned by value, so the metrics outlive a temporary FontDc.
    TEXTMETRICA metrics() const
    {
        TEXTMETRICA tm;
        EXPECT_TRUE(GetTextMetricsA(dc_, &tm));
        return tm;
    }
    // Asks for a range of a single code, for which one ABC is room enough.
    ABC abc(UINT code) const
    {
        ABC w;
        EXPECT_TRUE(GetCharABCWidthsA(dc_, code, code, &w)) << code;
        return w;
    }
    HDC dc() const { return dc_; }

private:
    // Members are initialized in this order: selecting the font needs both the device context and
    // the font to exist.
    HDC dc_;
    HFONT font_;
    HGDIOBJ old_;
};

// abcB is unsigned. Without the cast, a negative abcA or abcC would be converted to unsigned too;
// with it, -1 + 5 - 1 gives 3.
LONG advance(const ABC& w) { return w.abcA + LONG(w.abcB) + w.abcC; }

TEST(GdiText, WiderTextMeasuresWiderAndBoldIsNotNarrower)
{
    for (const char8_t* face : {u8"Arial", u8"Times New Roman", u8"Courier New", u8"宋体"}) {
        FontDc regular(logFont(face, -16));
        FontDc bold(logFont(face, -16, FW_BOLD));
        FontDc large(logFont(face, -32));
        const std::string text = "Hello, Wide World";
        EXPECT_LT(regular.width("iii"), regular.width("iiiW")) << utf8FromGb2312(gbText(face));
        EXPECT_LT(regular.width(text), large.width(text));
        EXPECT_LE(regular.width(text), bold.width(text));
        EXPECT_LT(regular.width(gbText(u8"中")), regular.width(gbText(u8"中文")));
        EXPECT_EQ(regular.width(""), 0);
    }
    // In a fixed-pitch face the narrowest and the widest letters take the same room.
    FontDc mono(logFont(u8"Courier New", -16));
    EXPECT_EQ(mono.width("iii"), mono.width("WWW"));
}

TEST(GdiText, AbcWidthsAddUpToTheAdvancesOfTheExtent)
{
    for (const LOGFONT& font : {logFont(u8"Arial", -24), logFont(u8"Times New Roman", -24, FW_NORMAL, 1),
                                logFont(u8"宋体", -18)}) {
        FontDc dc(font);
        // One entry for each code from 0x20 to 0x7E, both included: 95 in all.
        std::vector<ABC> widths(0x7F - 0x20);
        ASSERT_TRUE(GetCharABCWidthsA(dc.dc(), 0x20, 0x7E, widths.data()));
        for (UINT c = 0x20; c < 0x7F; ++c) {
            const ABC& w = widths[c - 0x20];
            EXPECT_EQ(advance(w), dc.width(std::string(1, char(c)))) << c;
            EXPECT_GE(w.abcB, 1u) << c;
        }
        // A space has no ink, yet it reports a box one pixel wide; the rest of its advance is in
        // abcC.
        const ABC& space = widths[0];
        EXPECT_EQ(space.abcA, 0);
        EXPECT_EQ(space.abcB, 1u);
        // The extent must be the plain sum of the advances, so a pair such as "Ty" is not drawn
        // closer together.
        const std::string text = "Typewriter";
        LONG sum = 0;
        for (char c : text)
            sum += advance(dc.abc(UINT((unsigned char)c)));
        EXPECT_EQ(dc.width(text), sum);
    }
}

TEST(GdiText, ValuesRepeatAndSubstitutesMeasureLikeTheirFaces)
{
    const std::string text = gbText(u8"Abc 中文 xyz");
    // Each temporary FontDc is gone at the end of its statement, so every line below creates its
    // font anew and must still get the same width.
    const LONG first = FontDc(logFont(u8"Arial", -20)).width(text);
    EXPECT_EQ(FontDc(logFont(u8"Arial", -20)).width(text), first);
    EXPECT_EQ(FontDc(logFont(u8"ARIAL", -20)).width(text), first);
    EXPECT_EQ(FontDc(logFont(u8"Liberation Sans", -20)).width(text), first);
    EXPECT_EQ(FontDc(logFont(u8"SimSun", -20)).width(text), FontDc(logFont(u8"宋体", -20)).width(text));
}

TEST(GdiText, HeightsAreCharacterOrCellPixels)
{
    for (LONG pixels : {8, 13, 16, 27, 100}) {
        // For a character height, the cell is taller than asked by the internal leading, which is
        // subtracted here.
        const TEXTMETRICA character = FontDc(logFont(u8"Arial", -pixels)).metrics();
        EXPECT_EQ(character.tmHeight - character.tmInternalLeading, pixels);
        EXPECT_EQ(character.tmAscent + character.tmDescent, character.tmHeight);
        // For a cell height, the whole cell must fit into the pixels asked for and may fall short
        // by at most two.
        const TEXTMETRICA cell = FontDc(logFont(u8"Arial", pixels)).metrics();
        EXPECT_LE(cell.tmHeight, pixels);
        EXPECT_GE(cell.tmHeight, pixels - 2);
    }
    // A height of zero selects a default size.
    const TEXTMETRICA zero = FontDc(logFont(u8"Arial", 0)).metrics();
    EXPECT_GT(zero.tmHeight, 10);
    EXPECT_LE(zero.tmHeight, 16);
    const TEXTMETRICA bold = FontDc(logFont(u8"Arial", -16, FW_BOLD)).metrics();
    EXPECT_EQ(bold.tmWeight, FW_BOLD);
    // The font reports GB2312 although DEFAULT_CHARSET was asked for.
    EXPECT_EQ(bold.tmCharSet, GB2312_CHARSET);
    EXPECT_TRUE(bold.tmPitchAndFamily & TMPF_TRUETYPE);
    // A height beyond reason is bounded, not overflowed.
    EXPECT_GT(FontDc(logFont(u8"Arial", LONG(0x80000000u))).metrics().tmHeight, 0);
}

TEST(GdiText, MsSansSerifBelowEightPointsDrawsAtEightPoints)
{
    const auto characterHeight = [](const char8_t* face, LONG height) {
        const TEXTMETRICA tm = FontDc(logFont(face, height)).metrics();
        return tm.tmHeight - tm.tmInternalLeading;
    };
    // Eight points at 96 dots per inch are 8 * 96 / 72 = 10.67 pixels, rounded to 11. The minimum
    // holds for character heights, for cell heights and for the smallest size alike.
    for (LONG height : {5, -5, -9, 1})
        EXPECT_EQ(characterHeight(u8"MS Sans Serif", height), 11) << height;
    EXPECT_EQ(characterHeight(u8"MS Sans Serif", -13), 13);
    EXPECT_EQ(characterHeight(u8"Arial", -5), 5) << "other faces keep small sizes";
}

TEST(GdiText, SingleBytesOfDoubleByteCharactersAreHalfCells)
{
    FontDc dc(logFont(u8"Arial", -20));
    const std::string zhong = gbText(u8"中");
    const auto lead = (unsigned char)zhong[0];
    const auto trail = (unsigned char)zhong[1];
    const LONG cell = dc.width(zhong);
    // Each byte is also passed sign-extended, as a caller with a signed char would do: 0xD6 then
    // arrives as 0xFFFFFFD6 and must count as the same byte.
    for (UINT code : {UINT(lead), UINT(trail), UINT(int(std::int8_t(lead))), UINT(int(std::int8_t(trail)))}) {
        const ABC half = dc.abc(code);
        EXPECT_EQ(half.abcA, 0);
        EXPECT_EQ(half.abcC, 0);
        // Halves are rounded up, so a cell of 21 pixels gives 11 for each byte, and the two halves
        // may together be one pixel wider than the character.
        EXPECT_EQ(LONG(half.abcB), (cell + 1) / 2) << code;
    }
    EXPECT_EQ(dc.width(zhong.substr(0, 1)), (cell + 1) / 2);
    // The trail byte comes first and is followed by a letter, and the lead byte ends the text, so
    // neither finds a partner and both count as halves.
    EXPECT_EQ(dc.width(zhong.substr(1) + "a" + zhong.substr(0, 1)), 2 * ((cell + 1) / 2) + dc.width("a"));
    EXPECT_EQ(advance(dc.abc((UINT(lead) << 8) | trail)), cell); // the double-byte code is the character
    EXPECT_EQ(advance(dc.abc(0x80)), dc.width("?"));              // no character, no part of one

    ABC w;
    // Refused ranges: the first code after the last, codes beyond 16 bits, a code that is no
    // character, the whole range of UINT, and a null device context. There is room for one ABC
    // only, so the huge range has to be refused before anything is written.
    EXPECT_FALSE(GetCharABCWidthsA(dc.dc(), 0x41, 0x40, &w));
    EXPECT_FALSE(GetCharABCWidthsA(dc.dc(), 0x12345, 0x12345, &w));
    EXPECT_FALSE(GetCharABCWidthsA(dc.dc(), 0x4141, 0x4141, &w)); // not a GB2312 pair
    EXPECT_FALSE(GetCharABCWidthsA(dc.dc(), 0, 0xFFFFFFFF, &w));
    EXPECT_FALSE(GetCharABCWidthsA(nullptr, 0x41, 0x41, &w));
}

// DrawText keeps the measures of recent texts: asked again, in another place or room,
// with other flags or another text, it answers as the first time.
TEST(GdiText, DrawTextMeasuresFollowTheTextTheRoomAndTheFlags)
{
    ASSERT_TRUE(ensureGuiApplication());
    const FontDc font(logFont(u8"Arial", -16));
    const std::string twoLines = "Tavu tavu tavu\r\ntext";
    // DT_CALCRECT makes DrawTextA fit the rectangle to the text instead of drawing. The result
    // holds the height, then left, top, right and bottom, so index 1 is the left edge and index 3
    // the right.
    auto measure = [&](const std::string& text, LONG left, LONG right, UINT format) {
        RECT r{left, 10, right, 20};
        const int height = DrawTextA(font.dc(), text.c_str(), -1, &r, format | DT_CALCRECT);
        return std::vector<LONG>{height, r.left, r.top, r.right, r.bottom};
    };
    struct Ask {
        std::string text;
        LONG left, right;
        UINT format;
    };
    // Neighbouring entries differ in few things: the first three in width or place of the room,
    // the next two in flags, the last two in one character. An answer kept for one must not be
    // given for another.
    const Ask asks[] = {
        {twoLines, 0, 60, DT_WORDBREAK},   {twoLines, 0, 400, DT_WORDBREAK}, {twoLines, 30, 90, DT_WORDBREAK},
        {twoLines, 0, 60, DT_SINGLELINE}, {twoLines, 0, 60, 0},            {"Tavu", 0, 60, DT_SINGLELINE},
        {"Tavu!", 0, 60, DT_SINGLELINE},
    };
    std::vector<std::vector<LONG>> first;
    for (const Ask& a : asks)
        first.push_back(measure(a.text, a.left, a.right, a.format));
    EXPECT_GT(first[0][0], first[1][0]) << "narrow room wraps";
    EXPECT_EQ(first[2][1], 30) << "measured from its own corner";
    // The first and third rooms are both 60 wide, so the measured widths agree although the places
    // differ.
    EXPECT_EQ(first[2][3] - first[2][1], first[0][3] - first[0][1]);
    EXPECT_GT(first[4][0], first[3][0]) << "a single line joins the lines";
    EXPECT_GT(first[6][3], first[5][3]);
    // Asked again after all the others, so an answer that a later question had overwritten or
    // mixed up would show.
    for (std::size_t i = 0; i < std::size(asks); ++i)
        EXPECT_EQ(measure(asks[i].text, asks[i].left, asks[i].right, asks[i].format), first[i]) << i;
}

TEST(FontSubstitution, StudioFacesMapToInstalledOnes)
{
    // Known faces are found whatever their case, and an installed face maps to itself. An unknown
    // face is chosen by its pitch and family: 0x10 gives the serif face and 0x01 the monospaced
    // one.
    const struct {
        const char8_t* face;
        BYTE pitchAndFamily;
        const char* installed;
    } cases[] = {
        {u8"宋体", 0, "WenQuanYi Micro Hei"},
        {u8"黑体", 0, "WenQuanYi Micro Hei"},
        {u8"simsun", 0, "WenQuanYi Micro Hei"},
        {u8"Arial", 0, "Liberation Sans"},
        {u8"times new roman", 0, "Liberation Serif"},
        {u8"Courier New", 0, "Liberation Mono"},
        {u8"MS Sans Serif", 0, "Liberation Sans"},
        {u8"System", 0, "DejaVu Sans"},
        {u8"DejaVu Serif", 0, "DejaVu Serif"},
        {u8"No Such Face", 0x10, "Liberation Serif"},
        {u8"No Such Face", 0x01, "Liberation Mono"},
        {u8"", 0, "WenQuanYi Micro Hei"},
    };
    ASSERT_TRUE(ensureGuiApplication());
    for (const auto& c : cases)
        EXPECT_EQ(installedFaceFor(gbText(c.face), c.pitchAndFamily), c.installed) << utf8FromGb2312(gbText(c.face));
    // With no terminator in the array, the name has to end at the array's own length.
    LOGFONT unterminated;
    std::fill(std::begin(unterminated.lfFaceName), std::end(unterminated.lfFaceName), 'x');
    EXPECT_EQ(faceNameOf(unterminated).size(), std::size_t(LF_FACESIZE));
}

// What the enumeration callback gathers: face names with their character sets. A negative
// stopAfter sets no limit.
struct Enumerated {
    std::vector<std::pair<std::string, BYTE>> faces;
    int stopAfter = -1;
};

int collectFaces(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type, LPARAM data)
{
    // The LPARAM given to EnumFontFamiliesExA comes back unchanged and carries the address of the
    // caller's Enumerated.
    auto* out = reinterpret_cast<Enumerated*>(data);
    EXPECT_EQ(type, TRUETYPE_FONTTYPE);
    EXPECT_GT(metrics->tmHeight, 0);
    out->faces.emplace_back(faceNameOf(*font), font->lfCharSet);
    // Nonzero asks for the next face and zero ends the enumeration: with stopAfter 2 the first
    // call returns 1 and the second 0.
    return out->stopAfter < 0 || int(out->faces.size()) < out->stopAfter;
}

TEST(FontEnumeration, ListsScalableFacesPerCharacterSet)
{
    HDC dc = CreateCompatibleDC(nullptr);
    auto names = [&](BYTE charSet, const char8_t* face = u8"") {
        LOGFONT query;
        query.lfCharSet = charSet;
        gbText(face).copy(query.lfFaceName, LF_FACESIZE - 1);
        Enumerated out;
        EnumFontFamiliesExA(dc, &query, collectFaces, LPARAM(&out), 0);
        return out.faces;
    };
    // Name and character set must match in the same entry, since one face can be listed under
    // several sets.
    auto has = [](const auto& faces, const std::string& name, BYTE set) {
        return std::find(faces.begin(), faces.end(), std::make_pair(name, set)) != faces.end();
    };
    const auto latin = names(ANSI_CHARSET);
    EXPECT_TRUE(has(latin, "Arial", ANSI_CHARSET));
    EXPECT_TRUE(has(latin, "Liberation Serif", ANSI_CHARSET));
    EXPECT_FALSE(has(latin, "Arial", GB2312_CHARSET));
    const auto chinese = names(GB2312_CHARSET);
    EXPECT_TRUE(has(chinese, gbText(u8"宋体"), GB2312_CHARSET));
    EXPECT_FALSE(has(chinese, "Liberation Serif", GB2312_CHARSET));
    // With DEFAULT_CHARSET the named face is listed once for each set it supports, here at least
    // ANSI and GB2312.
    const auto one = names(DEFAULT_CHARSET, u8"宋体");
    EXPECT_TRUE(has(one, gbText(u8"宋体"), ANSI_CHARSET));
    EXPECT_TRUE(has(one, gbText(u8"宋体"), GB2312_CHARSET));
    EXPECT_EQ(std::set<std::string>({one[0].first}).size(), 1u);

    LOGFONT query;
    Enumerated stopping;
    stopping.stopAfter = 2;
    // The enumeration returns what the callback returned last, which is the zero that stopped it.
    EXPECT_EQ(EnumFontFamiliesExA(dc, &query, collectFaces, LPARAM(&stopping), 0), 0);
    EXPECT_EQ(stopping.faces.size(), 2u);
    DeleteDC(dc);
}

TEST(Gdi, HandlesAreCheckedAndSelectedObjectsStay)
{
    HDC dc = CreateCompatibleDC(nullptr);
    LOGFONT font = logFont(u8"Arial", -12);
    HFONT f = CreateFontIndirectA(&font);
    HGDIOBJ old = SelectObject(dc, f);
    // A new device context starts with the system font selected, and SelectObject returns what it
    // replaces.
    EXPECT_EQ(old, GetStockObject(SYSTEM_FONT));
    EXPECT_FALSE(DeleteObject(f)); // still selected
    EXPECT_EQ(SelectObject(dc, old), HGDIOBJ(f));
    EXPECT_TRUE(DeleteObject(f));
    EXPECT_FALSE(DeleteObject(f)); // gone
    // A deleted font's handle is no longer accepted for selection.
    EXPECT_EQ(SelectObject(dc, f), nullptr);

    HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
    HDC other = CreateCompatibleDC(nullptr);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    EXPECT_EQ(SelectObject(other, bitmap), nullptr); // one device context at a time
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 0));
    // The bitmap is 2 x 2, so x 2 is the first column outside it.
    EXPECT_EQ(GetPixel(dc, 2, 0), CLR_INVALID);
    // Taken out of the device context here, so that the bitmap can be deleted below.
    SelectObject(dc, oldBitmap);
    EXPECT_TRUE(DeleteDC(other));
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 0, 5), nullptr);
    SIZE size;
    // The device context was deleted above, so measuring with its handle must fail.
    EXPECT_FALSE(GetTextExtentPoint32A(dc, "a", 1, &size));
}

} // namespace
