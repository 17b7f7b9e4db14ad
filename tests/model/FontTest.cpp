/*
 * Checks how a font record goes to and from a stream, how Windows faces map to Java font names,
 * and how the font wrapper edits its record. Helpers build a LOGFONT, write a stream of a chosen
 * kind and format version into memory, and read such bytes back over a font filled with stale
 * values; tables of cases then compare the results. The last test lists installed fonts, so it
 * needs GDI and the Arial face.
 */
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/StreamKinds.h"
#include "framework/streams/VersionManager.h"
#include "model/fonts/Fonts.h"
#include "model/fonts/JavaFont.h"
#include "platform/gdi/FontSubstitution.h"
#include "platform/gdi/GdiText.h"
#include "platform/text/Gb2312.h"
#include "support/MemoryStreams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// Builds a font from a face, a style byte and a height. At most 31 characters of the face are
// copied, which leaves the last of the 32 elements for the terminator.
LOGFONT fontOf(const std::string& face, std::uint8_t style, int height)
{
    LOGFONT font;
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    applyStyleByte(font, style);
    font.lfHeight = height;
    font.lfCharSet = DEFAULT_CHARSET;
    return font;
}

// Primitives after a stream header of the given kind and format version.
Bytes streamOf(std::uint32_t magic, std::int16_t version, const std::function<void(ObjOutputStream&)>& body)
{
    Bytes bytes;
    ObjOutputStream out(new MemoryOutputStream(bytes), magic, new VersionManager(DesignVersionKey, version));
    body(out);
    return bytes;
}

LOGFONT readFontFrom(const Bytes& bytes, std::uint32_t magic)
{
    ObjInputStream in(new MemoryInputStream(bytes), magic, DesignVersionKey);
    in.check();
    LOGFONT font = fontOf("Stale", 0xC3, 99); // reading clears every field
    font.lfWidth = 7;
    font.lfPitchAndFamily = 0x31;
    readLogFont(in, font);
    return font;
}

TEST(FontRecord, WritesFacesAndPointsToDesignsAndJavaNamesAndPixelsToPresentations)
{
    struct Case {
        const char* face;
        std::uint8_t style;
        int points;
        const char* javaName;
        int pixels;
    };
    // Presentations store pixels, 4/3 of the points: 12 gives 16, 10 gives 13 from 13.3, and 9
    // gives 12.
    const Case cases[] = {
        {"Arial", FontStyleBits::Bold | FontStyleBits::Italic, 12, "Helvetica", 16},
        {"courier new", FontStyleBits::Underline | FontStyleBits::StrikeOut, 10, "Courier", 13},
        {"Verdana", 0, 9, "TimesRoman", 12}, // no Java name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        const LOGFONT font = fontOf(c.face, c.style, c.points);
        for (std::uint32_t magic : {DesignMagic, PresentationMagic}) {
            const bool presentation = magic == PresentationMagic;
            const Bytes written = streamOf(magic, 0x72, [&](ObjOutputStream& out) { writeLogFont(out, font); });
            const Bytes expected = streamOf(magic, 0x72, [&](ObjOutputStream& out) {
                out << std::string(presentation ? c.javaName : c.face) << c.style
                    << std::int32_t(presentation ? c.pixels : c.points);
            });
            EXPECT_EQ(hexOf(written), hexOf(expected)) << std::hex << magic;
        }
        // Only the design form is read back. A presentation would give Arial for Helvetica again,
        // but reading keeps its pixels, so the height would be 16 and not the 12 points it began
        // with.
        const LOGFONT back = readFontFrom(streamOf(DesignMagic, 0x72, [&](ObjOutputStream& out) { writeLogFont(out, font); }),
                                          DesignMagic);
        EXPECT_EQ(faceNameOf(back), c.face);
        EXPECT_EQ(styleByteOf(back), c.style);
        EXPECT_EQ(back.lfHeight, c.points);
    }
}

TEST(FontRecord, ReadsEveryOlderLayoutAsPoints)
{
    struct Case {
        std::uint32_t magic;
        std::int16_t version;
        std::string face;
        std::int32_t style; // a byte from 50 on, a style word before
        std::int32_t height;
        std::string wantFace;
        LONG weight;
        BYTE italic, underline, strikeOut;
        LONG wantHeight;
    };
    const std::string longFace(40, 'F');
    // Versions 81 and 80 lie on either side of a change: the same height of 12 stays 12 in the
    // first and becomes 9 in the second. The early scaling rounds to the nearest and the three
    // quarters round down, so the 4 of version 49 goes to 6.7, then 7, then 5.25 and at last 5.
    const Case cases[] = {
        {DesignMagic, 0x72, "Verdana", 0xC3, 12, "Verdana", 700, 1, 1, 1, 12},
        {DesignMagic, 81, "Arial", 0, 12, "Arial", 400, 0, 0, 0, 12},
        {DesignMagic, 0x72, longFace, 0, 12, longFace.substr(0, 31), 400, 0, 0, 0, 12},
        // Before 81: Java names, three quarters of the height.
        {DesignMagic, 80, "helvetica", 2, 12, "Arial", 400, 1, 0, 0, 9},
        {DesignMagic, 70, "Nonesuch", 0, 12, "Times New Roman", 400, 0, 0, 0, 9},
        // Before 65 the height is scaled first: round(12 × 1.68…) = 20, then 15.
        {DesignMagic, 64, "COURIER", 0x40, 12, "Courier New", 400, 0, 1, 0, 15},
        {DesignMagic, 60, "Dialog", 0x80, 12, "System", 400, 0, 0, 1, 15},
        // Before 50 a style word: bit 19 underline, bit 18 strike-out.
        {DesignMagic, 40, "Symbol", (1 << 19) | 1, 12, "Symbol", 700, 0, 1, 0, 15},
        {DesignMagic, 49, "TimesRoman", (1 << 18) | 2, 4, "Times New Roman", 400, 1, 0, 1, 5},
        // Presentation heights are pixels, whatever the version.
        {PresentationMagic, 0x71, "Helvetica", 1, 16, "Arial", 700, 0, 0, 0, 16},
        {PresentationMagic, 60, "Courier", 0, 12, "Courier New", 400, 0, 0, 0, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.face << " v" << c.version);
        const Bytes bytes = streamOf(c.magic, c.version, [&](ObjOutputStream& out) {
            out << c.face;
            // The width of the style must match what the reader expects for the version. A byte in
            // place of the 32-bit word would shift the height that follows it.
            if (c.version >= 50)
                out << std::uint8_t(c.style);
            else
                out << c.style;
            out << c.height;
        });
        const LOGFONT font = readFontFrom(bytes, c.magic);
        EXPECT_EQ(faceNameOf(font), c.wantFace);
        EXPECT_EQ(font.lfFaceName[LF_FACESIZE - 1], '\0');
        EXPECT_EQ(font.lfWeight, c.weight);
        EXPECT_EQ(font.lfItalic, c.italic);
        EXPECT_EQ(font.lfUnderline, c.underline);
        EXPECT_EQ(font.lfStrikeOut, c.strikeOut);
        EXPECT_EQ(font.lfHeight, c.wantHeight);
        EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
        EXPECT_EQ(font.lfWidth, 0);
        EXPECT_EQ(font.lfPitchAndFamily, 0);
    }
}

TEST(FontRecord, TruncatedRecordIsADamagedStream)
{
    // The record stops after the style byte, so the read of the height runs out of data and must
    // throw rather than return a font with a made-up height.
    const Bytes bytes = streamOf(DesignMagic, 0x72, [](ObjOutputStream& out) { out << std::string("Arial") << std::uint8_t(0); });
    EXPECT_THROW(readFontFrom(bytes, DesignMagic), LorpException);
}

TEST(JavaFontNames, MapBothWaysInAnyCase)
{
    struct Case {
        const char* face;
        const char* javaName; // of the face; "TimesRoman" when it has none
        bool standard;
    };
    const Case cases[] = {
        {"arial", "Helvetica", true},          {"TIMES NEW ROMAN", "TimesRoman", true}, {"Courier New", "Courier", true},
        {"system", "Dialog", true},            {"Symbol", "Symbol", true},             {"Verdana", "TimesRoman", false},
        {"", "TimesRoman", false},
    };
    for (const Case& c : cases) {
        const char* name = nullptr;
        // The name is filled in even when the answer is false: Verdana gives TimesRoman and false.
        EXPECT_EQ(javaNameFor(c.face, &name), c.standard) << c.face;
        EXPECT_STREQ(name, c.javaName) << c.face;
        EXPECT_EQ(isStandardJavaFont(c.face), c.standard) << c.face;
    }

    struct Back {
        const char* javaName;
        const char* face;
        bool known;
    };
    // Arial is a Windows face and no Java name, so this direction does not know it and falls back
    // to Times New Roman.
    for (const Back& b : {Back{"dialog", "System", true}, Back{"HELVETICA", "Arial", true},
                          Back{"courier", "Courier New", true}, Back{"Arial", "Times New Roman", false}}) {
        char face[LF_FACESIZE];
        // With the array full of x, the comparison passes only if the call writes the terminator
        // itself.
        std::memset(face, 'x', sizeof face);
        EXPECT_EQ(windowsFaceFor(b.javaName, face), b.known) << b.javaName;
        EXPECT_STREQ(face, b.face) << b.javaName;
    }
}

TEST(FontUnits, PixelsAndThreeQuarters)
{
    for (auto [points, pixels] : {std::pair{12, 16}, {10, 13}, {9, 12}, {0, 0}, {-12, -16}})
        EXPECT_EQ(pointsToPixels(points), pixels) << points;
    // Negative values need a true floor: -1 gives -0.75 and so -1, where C++ integer division of
    // -3 by 4 would give 0.
    for (auto [value, floored] : {std::pair{20, 15}, {12, 9}, {5, 3}, {0, 0}, {-1, -1}, {-4, -3}})
        EXPECT_EQ(floorThreeQuarters(value), floored) << value;
}

TEST(FontWarnings, NameTheFaceAndTheStandardFaces)
{
    const std::string text = utf8FromGb2312(nonJavaFontWarning("Verdana"));
    EXPECT_EQ(text, utf8Text(u8"字体“Verdana”不是标准的 Java 字体，它在 Tavu 的 Java 程序启动时被替换为“Times New Roman”。\n"
                             u8"字体必须是下列之一：\nTimes New Roman\nCourier New\nSystem\nArial\nSymbol\n"));
    EXPECT_EQ(utf8FromGb2312(windowsFontNotFoundText()), utf8Text(u8"Windows 字体未找到"));
}

TEST(JavaFont, WrapsItsRecord)
{
    // The wrapper writes straight into this local record, which is why the checks below can read
    // record itself. The flag is false here and true for the records made with new in the sorting
    // test.
    LOGFONT record = fontOf("Arial", FontStyleBits::Italic | FontStyleBits::Bold, 12);
    JavaFont font(&record, false);
    EXPECT_STREQ(font.javaName(), "Helvetica");
    EXPECT_EQ(font.getStyle(), FontStyleBits::Italic | FontStyleBits::Bold);

    font.setStyle(0); // clear bits leave italic alone
    EXPECT_EQ(record.lfWeight, FW_NORMAL);
    EXPECT_EQ(record.lfItalic, 1);
    font.setStyle(FontStyleBits::Underline | FontStyleBits::StrikeOut);
    EXPECT_EQ(font.getStyle(), FontStyleBits::Italic | FontStyleBits::Underline | FontStyleBits::StrikeOut);
    // One above FW_NORMAL (400) already reads as bold.
    record.lfWeight = 401;
    EXPECT_EQ(font.getStyle() & FontStyleBits::Bold, FontStyleBits::Bold);

    font.setHeight(30);
    EXPECT_EQ(font.getHeight(), 30);
    EXPECT_EQ(record.lfHeight, 30);

    EXPECT_TRUE(font.setFromJavaName("dialog"));
    EXPECT_STREQ(font.faceName(), "System");
    EXPECT_FALSE(font.setFromJavaName("Fantasy"));
    EXPECT_STREQ(font.faceName(), "Times New Roman");

    font.setFaceName(std::string(50, 'L').c_str());
    EXPECT_EQ(std::string(font.faceName()), std::string(31, 'L'));
    EXPECT_STREQ(font.javaName(), "TimesRoman");
    // The shorter name must clear what the 31 letters before it left: 6 characters and 26 zeros
    // make up the 32 of the array.
    font.setFaceName("Symbol");
    EXPECT_EQ(std::string(font.faceName(), LF_FACESIZE), std::string("Symbol") + std::string(26, '\0'));

    // Both fonts have the face Symbol here, so isSame must look beyond the name.
    LOGFONT other = fontOf("Symbol", 0, 12);
    JavaFont same(&other, false);
    EXPECT_FALSE(font.isSame(same));
    EXPECT_TRUE(font.isSame(font));
}

TEST(JavaFont, SortsFacesAsUnsignedBytes)
{
    // GB2312 lead bytes lie above 0x7F. As signed characters they would be negative and put the
    // Chinese face before Z (0x5A); as unsigned bytes they put it after.
    JavaFont chinese(new LOGFONT(fontOf(gbText(u8"宋体"), 0, 12)), true);
    JavaFont latin(new LOGFONT(fontOf("Zapf", 0, 12)), true);
    JavaFont shorter(new LOGFONT(fontOf("Zap", 0, 12)), true);
    EXPECT_TRUE(latin.lessThan(chinese));
    EXPECT_FALSE(chinese.lessThan(latin));
    EXPECT_TRUE(shorter.lessThan(latin));
    EXPECT_FALSE(latin.lessThan(latin));
}

// Adds one for each face reported, to the int whose address comes in data. A return of zero would
// end the enumeration at the first face.
int countFaces(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM data)
{
    ++*reinterpret_cast<int*>(data);
    return 1;
}

TEST(JavaFont, TrueTypeListHoldsEveryAnsiAndSymbolFaceSorted)
{
    HDC dc = CreateCompatibleDC(nullptr);
    int reported = 0;
    for (BYTE charSet : {ANSI_CHARSET, SYMBOL_CHARSET}) {
        LOGFONT query;
        query.lfCharSet = charSet;
        EnumFontFamiliesExA(dc, &query, countFaces, LPARAM(&reported), 0);
    }
    OwnedPtrVector<JavaFont> list(true);
    listTrueTypeFonts(dc, list);
    DeleteDC(dc);

    EXPECT_EQ(int(list.size()), reported);
    // Equal neighbours are allowed: a face must only not sort before the one ahead of it.
    for (std::size_t i = 1; i < list.size(); ++i)
        EXPECT_FALSE(list[i]->lessThan(*list[i - 1])) << list[i]->faceName();
    bool arial = false;
    for (JavaFont* font : list)
        arial = arial || std::string(font->faceName()) == "Arial";
    // Without this check, two empty results would pass, as 0 equals 0.
    EXPECT_TRUE(arial);
}

} // namespace
