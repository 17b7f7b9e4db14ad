// Texts drawn from their kept glyph runs against the painter's own text drawing: the
// same pixels for the faces the studio uses, Latin, Chinese and mixed text, small and
// large sizes, places, colours, clips and transforms, with glyphs laid from their kept
// coverages.

#include "ImageDifference.h"
#include "platform/app/GuiApplication.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/gdi/GlyphCoverage.h"
#include "platform/gdi/ImageDC.h"
#include "platform/gdi/LaidOutText.h"
#include "platform/gdi/QtFont.h"
#include "platform/text/Gb2312.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

using namespace Gdiplus;

namespace {

constexpr int width = 240, height = 120;

// The face name is converted from UTF-8 to GB2312, the encoding in which LOGFONT carries it here.
LOGFONT logFont(const char8_t* face, LONG lfHeight)
{
    LOGFONT font;
    font.lfHeight = lfHeight;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    gb2312FromUtf8(reinterpret_cast<const char*>(face)).copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

using Draw = std::function<void(HDC)>;

// The pixels a drawing leaves on a patterned surface with laid-out texts on, or off.
QImage drawn(const Draw& draw, bool laidOut, const QRect* clip = nullptr)
{
    // The switch is global and the call returns its earlier state, which is put back below so that
    // one drawing does not affect the next.
    const bool before = setLaidOutTexts(laidOut);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7 + y) & 255, (y * 5) & 255, (x ^ y) & 255));
    HDC dc = createImageDC(&image);
    setDeviceClip(dc, clip);
    draw(dc);
    DeleteDC(dc);
    setLaidOutTexts(before);
    return image;
}

// Together 5 faces, 6 texts and 6 heights make 180 combinations. The texts include a lone symbol,
// full-width punctuation and letters, and letter groups that a font may join into ligatures; the
// heights are both character heights (negative) and cell heights (positive).
const char8_t* const faces[] = {u8"Arial", u8"Times New Roman", u8"Courier New", u8"宋体", u8"MS Sans Serif"};
const char8_t* const texts[] = {u8"Tavu text", u8"*", u8"中文字体", u8"Mixed 混合 text, 1.5", u8"“引号”，。ＡＢ ｆｉ", u8"fi ffl Wa"};
const LONG heights[] = {-9, 13, 24, -44, 70, -120};

TEST(LaidOutText, TextOutAndSingleLineDrawTextKeepThePaintersPixels)
{
    ASSERT_TRUE(ensureGuiApplication());
    const QRect clip(30, 20, 150, 60);
    int laidOut = 0;
    for (const char8_t* face : faces)
        for (const LONG lfHeight : heights)
            for (const char8_t* text : texts) {
                const std::string gb = gb2312FromUtf8(reinterpret_cast<const char*>(text));
                const LOGFONT lf = logFont(face, lfHeight);
                // Run four times for each combination, so it creates and deletes its own font each
                // time and leaves nothing behind.
                const Draw draw = [&](HDC dc) {
                    HFONT font = CreateFontIndirectA(&lf);
                    HGDIOBJ old = SelectObject(dc, font);
                    SetBkMode(dc, TRANSPARENT);
                    SetTextColor(dc, RGB(250, 240, 20));
                    TextOutA(dc, 3, 5, gb.c_str(), -1);
                    // Starts left of the image, so the first glyph is cut by the edge.
                    TextOutA(dc, -7, 60, gb.c_str(), -1);
                    SetTextColor(dc, RGB(10, 0, 90));
                    RECT box{40, 30, 200, 100};
                    DrawTextA(dc, gb.c_str(), -1, &box, DT_SINGLELINE | DT_NOPREFIX);
                    // A box of 40 x 20 pixels, too small for the larger texts, which must be cut
                    // at the same pixels either way.
                    RECT tight{150, 70, 190, 90};
                    DrawTextA(dc, gb.c_str(), -1, &tight, DT_SINGLELINE);
                    // From here on the background is filled too, so its extent is compared along
                    // with the glyphs.
                    SetBkMode(dc, OPAQUE);
                    SetBkColor(dc, RGB(0, 128, 0));
                    RECT centred{0, 80, 240, 120};
                    // DT_NOCLIP lets a large text run out of the centred box.
                    DrawTextA(dc, gb.c_str(), -1, &centred, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOCLIP);
                    TextOutA(dc, 100, 90, gb.c_str(), -1);
                    SelectObject(dc, old);
                    DeleteObject(font);
                };
                const std::string where = reinterpret_cast<const char*>(face) + std::string(" ") + std::to_string(lfHeight) + " "
                    + reinterpret_cast<const char*>(text);
                // The two drawings differ only in whether laid-out texts are used. The patterned
                // surface makes a wrong blend show where a plain one might hide it.
                EXPECT_EQ(difference(drawn(draw, true), drawn(draw, false)), "") << where;
                EXPECT_EQ(difference(drawn(draw, true, &clip), drawn(draw, false, &clip)), "") << where << " clipped";
                // Equal pixels alone would also result if the painter drew everything itself, so
                // the texts that really are laid out are counted.
                const QFont font = keptQFontFor(lf);
                laidOut += laidOutBox(lf, font, QString::fromStdU16String(utf16FromGb2312(gb)), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine)
                    != nullptr;
            }
    // At least 180 - 30 = 150, which leaves room for one of the six texts at each face and height
    // to be left to the painter.
    EXPECT_GE(laidOut, 5 * 6 * 6 - 5 * 6) << "plain texts are laid out";
}

TEST(LaidOutText, DriverStringsKeepThePaintersPixelsTurnedAndStretched)
{
    ASSERT_TRUE(ensureGuiApplication());
    // Where a string goes, how far the whole drawing is turned, in degrees, and how much its
    // glyphs are stretched sideways.
    struct Placement {
        REAL x, y, angle, stretch;
        bool smoothed;
    };
    // Whole and fractional positions, a start left of the image, turns in both directions, one of
    // them past 180 degrees, wider and narrower glyphs, and two cases without smoothing.
    const Placement placements[] = {
        {20, 40, 0, 1, true},        {20.3f, 40.7f, 0, 1, true},  {-5.55f, 30.25f, 0, 1, true}, {60, 50, 30, 1, true},
        {60.4f, 70.1f, -75, 1, true}, {10, 60, 0, 1.37f, true},    {30.5f, 80, 12, 0.61f, true}, {100, 60, 200, 1, true},
        {20, 40, 0, 1, false},        {40, 50, 20, 1.2f, false},
    };
    // One opaque colour and one with an alpha of 120, so that blending with what lies beneath is
    // compared as well.
    const ARGB colours[] = {Color::MakeARGB(255, 20, 30, 200), Color::MakeARGB(120, 250, 250, 0)};
    const QRect clip(35, 25, 120, 70);
    const LONG sizes[] = {-10, 18, -36, 60};
    const char16_t* const strings[] = {u"Tavu text", u"中文 and Latin", u"“引号”，。"};
    for (const char8_t* face : faces)
        for (const LONG size : sizes)
            for (const char16_t* text : strings)
                for (const Placement& p : placements) {
                    const LOGFONT lf = logFont(face, size);
                    const std::u16string s(text);
                    const Draw draw = [&](HDC dc) {
                        HFONT gdiFont = CreateFontIndirectA(&lf);
                        {
                            // Font and Graphics live in a block of their own, so both are gone
                            // before the GDI font is deleted.
                            Font font(dc, gdiFont);
                            Graphics graphics(dc);
                            graphics.SetSmoothingMode(p.smoothed ? SmoothingModeAntiAlias : SmoothingModeNone);
                            graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
                            // The matrix stretches the glyphs alone, while RotateTransform turns
                            // everything drawn. At a stretch of 1 it stays the identity.
                            Matrix matrix;
                            if (p.stretch != 1)
                                matrix.Scale(p.stretch, 1, MatrixOrderAppend);
                            graphics.RotateTransform(p.angle);
                            for (const ARGB colour : colours) {
                                const SolidBrush brush{Color(colour)};
                                // The second colour is drawn 7.5 units lower, partly over the
                                // first, so translucent glyphs also cross glyphs already drawn.
                                const PointF at{p.x, p.y + (colour == colours[0] ? 0 : 7.5f)};
                                // CmapLookup says that the values are characters and not glyph
                                // indices. RealizedAdvance makes the one position given the start
                                // of the string, with the other glyphs placed by their advances.
                                graphics.DrawDriverString(reinterpret_cast<const UINT16*>(s.data()), INT(s.size()), &font, &brush, &at,
                                                          DriverStringOptionsCmapLookup | DriverStringOptionsRealizedAdvance
                                                              | DriverStringOptionsLimitSubpixel,
                                                          &matrix);
                            }
                        }
                        DeleteObject(gdiFont);
                    };
                    const std::string where = reinterpret_cast<const char*>(face) + std::string(" ") + std::to_string(size) + " at "
                        + std::to_string(p.x) + "," + std::to_string(p.y) + " angle " + std::to_string(p.angle) + " stretch "
                        + std::to_string(p.stretch);
                    EXPECT_EQ(difference(drawn(draw, true), drawn(draw, false)), "") << where;
                    EXPECT_EQ(difference(drawn(draw, true, &clip), drawn(draw, false, &clip)), "") << where << " clipped";
                }
    // Shows that a mixed Latin and Chinese line is laid out at all; otherwise the comparisons
    // above could be setting the painter against itself.
    const LOGFONT lf = logFont(u8"Arial", -20);
    EXPECT_NE(laidOutLine(lf, keptQFontFor(lf), QStringLiteral("Mixed 混合")), nullptr);
}

// A kept font is the one resolved for its description, and any field of the
// description tells two fonts apart.
TEST(LaidOutText, KeptFontsAreResolvedByTheirWholeDescription)
{
    ASSERT_TRUE(ensureGuiApplication());
    const LOGFONT base = logFont(u8"Arial", -20);
    // The font from the store must equal one resolved directly, here and for every changed
    // description below.
    EXPECT_EQ(keptQFontFor(base), qFontFor(base));
    // Each entry changes one field of the description, except the last. That one shortens the name
    // to "Ari", which leaves the old "l" behind the terminator, and sets the family as well.
    const std::function<void(LOGFONT&)> changes[] = {
        [](LOGFONT& f) { f.lfHeight = 20; },          [](LOGFONT& f) { f.lfWeight = FW_BOLD; },
        [](LOGFONT& f) { f.lfItalic = 1; },           [](LOGFONT& f) { f.lfUnderline = 1; },
        [](LOGFONT& f) { f.lfStrikeOut = 1; },        [](LOGFONT& f) { std::strcpy(f.lfFaceName, "Courier New"); },
        [](LOGFONT& f) { std::strcpy(f.lfFaceName, "Ari"); f.lfPitchAndFamily = 0x10; },
    };
    for (const auto& change : changes) {
        LOGFONT other = base;
        change(other);
        // Equal keys would hand one description the font kept for the other.
        EXPECT_NE(logFontKey(other), logFontKey(base));
        EXPECT_EQ(keptQFontFor(other), qFontFor(other));
    }
    // "Arial" ends long before the last byte of the array, so a byte set there must not make a
    // second key for the same font.
    LOGFONT trailing = base;
    trailing.lfFaceName[LF_FACESIZE - 1] = 'x';
    EXPECT_EQ(logFontKey(trailing), logFontKey(base)) << "what follows the face name's end is no part of it";
}

// Laid-out texts whose glyphs are laid from kept coverages, drawn by the painter from
// their runs, and drawn by the painter's own text drawing leave the same pixels, also
// when the store of coverages is too small for one text and empties between texts.
TEST(LaidOutText, GlyphsLaidFromKeptCoveragesKeepThePaintersPixels)
{
    ASSERT_TRUE(ensureGuiApplication());
    const LOGFONT lf = logFont(u8"Times New Roman", -26);
    const std::string gb = gb2312FromUtf8(reinterpret_cast<const char*>(u8"Tavu 时报 Wa"));
    const std::u16string s = utf16FromGb2312(gb);
    const Draw draw = [&](HDC dc) {
        HFONT gdiFont = CreateFontIndirectA(&lf);
        HGDIOBJ old = SelectObject(dc, gdiFont);
        SetBkMode(dc, TRANSPARENT);
        // The same glyphs in three colours and at three places, (5, 10), (45, 40) and (85, 70), so
        // a coverage kept from one text has to serve another colour and position.
        for (int i = 0; i < 3; ++i) {
            SetTextColor(dc, RGB(200, 40 * i, 10));
            TextOutA(dc, 5 + 40 * i, 10 + 30 * i, gb.c_str(), -1);
        }
        {
            Font font(dc, gdiFont);
            Graphics graphics(dc);
            graphics.SetSmoothingMode(SmoothingModeAntiAlias);
            // Turned glyphs in a translucent colour follow the upright ones, so both kinds of
            // glyph pass through the store in one drawing.
            graphics.RotateTransform(-20);
            const SolidBrush brush{Color(Color::MakeARGB(160, 0, 90, 250))};
            // The fractions 0, 0.25 and 0.7 place the glyphs differently between pixels; a
            // coverage kept for one must not be used where another would give other pixels.
            for (const REAL x : {20.0f, 20.25f, 133.7f}) {
                const PointF at{x, 90};
                graphics.DrawDriverString(reinterpret_cast<const UINT16*>(s.data()), INT(s.size()), &font, &brush, &at,
                                          DriverStringOptionsCmapLookup, nullptr);
            }
        }
        SelectObject(dc, old);
        DeleteObject(gdiFont);
    };
    // The painter's own drawing is the reference for every way of drawing below.
    const QImage painted = drawn(draw, false);
    EXPECT_EQ(difference(drawn(draw, true), painted), "") << "laid from kept coverages";
    // Something has to be in the store by now, or the comparison above would not have involved
    // kept coverages.
    EXPECT_GT(keptGlyphBytes(), 0u);
    // Laid-out texts stay on and only the laying of glyphs from coverages is turned off, which
    // leaves the painter to draw from the runs.
    const bool before = setLaidGlyphs(false);
    EXPECT_EQ(difference(drawn(draw, true), painted), "") << "drawn by the painter from the runs";
    // Turned back on before the limit is lowered, as the small store matters only while glyphs are
    // laid from it.
    setLaidGlyphs(before);
    const std::size_t limit = setKeptGlyphLimit(1);
    EXPECT_EQ(difference(drawn(draw, true), painted), "") << "a store too small for one text";
    // A second drawing starts from whatever the first left in the tiny store and must not be
    // misled by it.
    EXPECT_EQ(difference(drawn(draw, true), painted), "") << "the same again";
    // The limit is global, so the earlier one is put back for later tests.
    setKeptGlyphLimit(limit);
}

// What the painter draws otherwise is left to it: controls, right-to-left characters,
// decorations, mnemonics and wrapped or placed boxes.
TEST(LaidOutText, TextsThePainterLaysOutOtherwiseAreLeftToIt)
{
    ASSERT_TRUE(ensureGuiApplication());
    LOGFONT lf = logFont(u8"Arial", -20);
    const QFont font = keptQFontFor(lf);
    // The plain case: one line from the top left corner. The boxes below add to it or depart from
    // it in one respect.
    const int line = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    // Null means that the text is left to the painter: here for a tab, then for a Hebrew letter,
    // then for a combining accent that has to be placed over the letter before it.
    EXPECT_EQ(laidOutLine(lf, font, QStringLiteral("a\tb")), nullptr);
    EXPECT_EQ(laidOutLine(lf, font, QString::fromUtf16(u"a\u05D0b")), nullptr);
    EXPECT_EQ(laidOutLine(lf, font, QString::fromUtf16(u"e\u0301")), nullptr);
    EXPECT_EQ(laidOutBox(lf, font, QStringLiteral("&File"), line | Qt::TextShowMnemonic), nullptr);
    // Without the mnemonic flag the ampersand is an ordinary character, so the same text can be
    // laid out.
    EXPECT_NE(laidOutBox(lf, font, QStringLiteral("&File"), line), nullptr);
    EXPECT_EQ(laidOutBox(lf, font, QStringLiteral("File"), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine), nullptr);
    EXPECT_EQ(laidOutBox(lf, font, QStringLiteral("File"), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), nullptr);
    lf.lfUnderline = 1;
    // The font is looked up again because the description has changed: it has to carry the
    // underline too.
    EXPECT_EQ(laidOutLine(lf, keptQFontFor(lf), QStringLiteral("File")), nullptr);
}

} // namespace
