/*
 * Checks text measurement against the ABC widths of single characters, so the expected widths come
 * from the font in use and not from fixed numbers. The cases cover empty input, letters that
 * overhang their cells, and two-byte GB2312 characters measured whole and by halves.
 */
#include "framework/helpers/FontHelpers.h"
#include "platform/text/Gb2312.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// At most LF_FACESIZE - 1 bytes of the GB2312 name are copied, which leaves the last place for the
// terminator. A negative height asks for a character height rather than a cell height.
LOGFONT fontOf(const char8_t* face, LONG height)
{
    LOGFONT font;
    font.lfHeight = height;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    gbText(face).copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

TEST(MeasureTextExtent, EmptyMeasureIsOneByTenAndLeavesFirstAlone)
{
    LONG firstA = 77;
    const SIZE size = measureTextExtent(fontOf(u8"Arial", -16), "abc", 0, &firstA);
    EXPECT_EQ(size, (SIZE{1, 10}));
    EXPECT_EQ(firstA, 77);
    EXPECT_EQ(measureTextExtent(fontOf(u8"Arial", -16), "", 5), (SIZE{1, 10}));
}

TEST(MeasureTextExtent, IsTheAdvancesLessTheOuterOverhangs)
{
    const LOGFONT font = fontOf(u8"Times New Roman", -40);
    const std::string text = "fAj";
    ABC abc[3];
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(getCharAbcWidths(font, UINT(text[i]), UINT(text[i]), &abc[i]));
    LONG advances = 0;
    for (const ABC& w : abc)
        advances += w.abcA + LONG(w.abcB) + w.abcC;

    LONG firstA = -1;
    const SIZE size = measureTextExtent(font, text, text.size(), &firstA);
    // The overhangs between letters stay in the sum; only the space before the first letter and
    // after the last is taken off.
    EXPECT_EQ(size.cx, advances - abc[0].abcA - abc[2].abcC);
    EXPECT_GT(size.cy, 40);
    EXPECT_EQ(firstA, abc[0].abcA);
    // Only the first length bytes count, and a length past the end is the whole text.
    EXPECT_EQ(measureTextExtent(font, text, 99).cx, size.cx);
    EXPECT_LT(measureTextExtent(font, text, 2).cx, size.cx);
}

TEST(MeasureTextExtent, ChineseTextIsWholeCellsAndHalvesAddUp)
{
    const LOGFONT font = fontOf(u8"宋体", -20);
    const std::string one = gbText(u8"中");
    const std::string two = gbText(u8"中文");
    const SIZE cell = measureTextExtent(font, one, one.size());
    EXPECT_EQ(measureTextExtent(font, two, two.size()).cx, 2 * cell.cx);
    // The two bytes of the character split into letters are each half a cell wide.
    ABC lead, trail;
    ASSERT_TRUE(getCharAbcWidths(font, (unsigned char)one[0], (unsigned char)one[0], &lead));
    // The trail byte is passed sign-extended, so 0xD0 arrives as 0xFFFFFFD0, while the lead byte
    // above is passed as 0 to 255.
    ASSERT_TRUE(getCharAbcWidths(font, UINT(int(std::int8_t(one[1]))), UINT(int(std::int8_t(one[1]))), &trail));
    EXPECT_EQ(lead.abcA, 0);
    EXPECT_EQ(trail.abcC, 0);
    // An odd cell is rounded up to an even sum: a cell of 21 gives 22, one of 20 stays 20.
    EXPECT_EQ(LONG(lead.abcB + trail.abcB), (cell.cx + 1) / 2 * 2);
    EXPECT_EQ(measureTextExtent(font, one, 1).cx, LONG(lead.abcB));
}

} // namespace
