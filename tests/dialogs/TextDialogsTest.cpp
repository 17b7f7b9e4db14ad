// The text dialogs: text properties with its option mask and samples, the font and the
// font style.

#include "DialogsTestSupport.h"

#include "dialogs/FontPropertiesDlg.h"
#include "dialogs/FontStyleDialog.h"
#include "dialogs/TextPropertiesDialog.h"
#include "model/fonts/JavaFont.h"
#include "model/styles/TextAttributes.h"
#include "platform/text/Gb2312.h"
#include "support/StreamRoundTrip.h"

#include <cstring>

namespace {

// Two clearly different colours, so that counting the pixels of one cannot pick up the text of the
// other.
constexpr COLORREF normal = RGB(220, 0, 0);
constexpr COLORREF rollover = RGB(0, 0, 210);

// The text properties tests open the dialog through editTextProperties, while the font tests build
// FontPropertiesDlg directly to give it their own list of faces. Where one dialog opens the other,
// their answers are queued in that order. The manager supplies the colour picks.
class TextDialogsTest : public DialogsTest {
protected:
    ChoosingManager manager;
};

// Replaces the list of installed fonts with a fixed one, so that positions and messages do not
// depend on the machine. The names are captured by copy because the returned function outlives the
// parameter.
FontPropertiesDlg::FaceLister fixedFaces(std::vector<std::string> names)
{
    return [names](OwnedPtrVector<JavaFont>& faces) {
        for (const std::string& name : names) {
            auto* font = new LOGFONT;
            std::strncpy(font->lfFaceName, name.c_str(), LF_FACESIZE - 1);
            faces.push_back(new JavaFont(font, true));
        }
    };
}

LOGFONT fontOf(const char* face, LONG height)
{
    LOGFONT font;
    font.lfHeight = height;
    font.lfWeight = FW_NORMAL;
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

// The cases separate the mask's bits: 11 adds 2 to 9 and enables the mouse-over group, 15 adds 4
// and enables its bold box, and 31 adds 16 and shows Help. 4 alone enables nothing, as the bold
// box needs its group. The font button comes on with 1 and 8 together; no case tells the two
// apart.
TEST_F(TextDialogsTest, TheOptionMaskEnablesTheFontButtonTheMouseOverGroupItsBoldBoxAndHelp)
{
    struct Case {
        std::uint32_t mask;
        bool font, rollover, bold, help;
    } cases[] = {{0, false, false, false, false}, {9, true, false, false, false}, {11, true, true, false, false},
                 {4, false, false, false, false}, {15, true, true, true, false}, {31, true, true, true, true}};
    for (const Case& c : cases) {
        FontStyle style(12);
        std::vector<bool> seen;
        driver.answer([&](DialogTester& t) {
            // Help (9) is tested for being visible, the others for being enabled.
            seen = {t.isEnabled(103), t.isEnabled(104), t.isEnabled(106), t.isEnabled(105), t.isEnabled(107), t.isVisible(9)};
        });
        editTextProperties(nullptr, &style, "t", "Ab", c.mask);
        EXPECT_EQ(seen, (std::vector<bool>{c.font, c.rollover, c.rollover, c.rollover, c.bold, c.help})) << c.mask;
    }
}

// Masks 9 and 11 differ in the bit 2 that enables the mouse-over group, so the same style is drawn
// once without and once with the second sample.
TEST_F(TextDialogsTest, TheSamplesDrawTheTextInTheirColoursAndADisabledOneStaysBlank)
{
    FontStyle style(12);
    style.setColour(normal);
    style.setRolloverColour(rollover);
    for (std::uint32_t mask : {9u, 11u}) {
        int normalPixels = 0, rolloverPixels = 0;
        driver.answer([&](DialogTester& t) {
            normalPixels = pixelsOf(t, 101, normal);
            rolloverPixels = pixelsOf(t, 106, rollover);
        });
        editTextProperties(nullptr, &style, "t", gbText(u8"菜单项目"), mask);
        // A lower bound and not an exact count, since the shapes of the characters depend on the
        // fonts of the machine. The disabled sample can be held to exactly 0.
        EXPECT_GT(normalPixels, 50) << mask;
        if (mask == 9)
            EXPECT_EQ(rolloverPixels, 0);
        else
            EXPECT_GT(rolloverPixels, 50);
    }
}

// Equal pixel counts for stored heights of 8 and 72 show that the stored height has no part in the
// drawing. The mask 0 also shows that the normal sample needs no option.
TEST_F(TextDialogsTest, TheSampleScalesTheFaceToItsHeightWhateverTheStoredHeight)
{
    std::vector<int> drawn;
    for (LONG height : {8L, 72L}) {
        FontStyle style(12);
        style.setColour(normal);
        style.font().lfHeight = height;
        driver.answer([&](DialogTester& t) { drawn.push_back(pixelsOf(t, 101, normal)); });
        editTextProperties(nullptr, &style, "t", "WW", 0);
    }
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], drawn[1]);
}

// Here the colours wait for OK as well, unlike those of the scene, gradient and outline dialogs.
// The cancelled run changes a colour and the bold box and must leave the bytes alone, so the
// second run starts from the same style and a single press of 107 ends with bold on.
TEST_F(TextDialogsTest, OkWritesTheCopiesCancelNothingAndTheFontDialogSeesAPositiveHeight)
{
    FontStyle style(12);
    style.font().lfHeight = -20;
    const Bytes before = objectRecordBytes(&style);
    manager.choice = RGB(1, 2, 3);
    driver.answer([](DialogTester& t) {
        t.press(102);
        t.press(107);
        t.press(IDCANCEL);
    });
    EXPECT_EQ(editTextProperties(nullptr, &style, "t", "Ab", 15), IDCANCEL);
    EXPECT_EQ(objectRecordBytes(&style), before);

    std::string shownHeight;
    bool heightShown = false;
    driver.answer([](DialogTester& t) {
        t.press(105);
        t.press(107);
        // Opens the font dialog, which the next queued answer serves before this one goes on to
        // OK.
        t.press(103);
        t.press(IDOK);
    });
    driver.answer([&](DialogTester& t) {
        // In the font dialog 107 is the height field; in the dialog beneath it the same number is
        // the bold box.
        shownHeight = t.text(107);
        heightShown = t.isVisible(107);
        t.setText(107, "30");
        t.setCheck(104, BST_CHECKED);
        t.press(IDOK);
    });
    EXPECT_EQ(editTextProperties(nullptr, &style, "t", "Ab", 15), IDOK);
    // The stored height is -20, and the dialog shows its size without the sign. The new height is
    // then stored as the positive 30.
    EXPECT_EQ(shownHeight, "20");
    EXPECT_TRUE(heightShown);
    EXPECT_EQ(style.getRolloverColour(), RGB(1, 2, 3));
    EXPECT_TRUE(style.isBoldOnRollover());
    EXPECT_EQ(style.getFont().lfHeight, 30);
    EXPECT_EQ(style.getFont().lfWeight, FW_BOLD);
}

TEST_F(TextDialogsTest, TheFontDialogSelectsTheStoredFaceAndWritesTheChosenOne)
{
    LOGFONT font = fontOf("Courier New", 14);
    std::vector<std::string> faces;
    std::string heightList;
    int selected = -1;
    driver.answer([&](DialogTester& t) {
        auto* list = static_cast<TComboBox*>(t.dialog().ChildWithId(102));
        for (int i = 0; i < list->GetCount(); ++i)
            faces.push_back(list->GetString(i));
        selected = t.selection(102);
        auto* heights = static_cast<TComboBox*>(t.dialog().ChildWithId(107));
        for (int i = 0; i < heights->GetCount(); ++i)
            heightList += heights->GetString(i) + " ";
        // Entry 2 is Verdana. The height field is not touched, so 14 must come back unchanged.
        t.select(102, 2);
        t.setCheck(105, BST_CHECKED);
        t.press(IDOK);
    });
    EXPECT_EQ(FontPropertiesDlg(nullptr, &font, true, fixedFaces({"Arial", "Courier New", "Verdana"})).Execute(), IDOK);
    EXPECT_EQ(faces, (std::vector<std::string>{"Arial", "Courier New", "Verdana"}));
    EXPECT_EQ(selected, 1);
    // The loop adds a space after each height, hence the one at the end.
    EXPECT_EQ(heightList, "8 9 10 11 12 14 16 18 20 22 24 26 28 36 48 72 ");
    EXPECT_STREQ(font.lfFaceName, "Verdana");
    EXPECT_EQ(font.lfItalic, 1);
    EXPECT_EQ(font.lfHeight, 14);
    EXPECT_TRUE(boxes.calls().empty());
}

// The stored face is replaced although the user picks nothing: the first face is selected in its
// place, and OK writes it.
TEST_F(TextDialogsTest, AFaceThatIsNotInstalledIsReportedAndTheFirstOneOffered)
{
    LOGFONT font = fontOf("Nowhere Sans", 14);
    int selected = -1;
    driver.answer([&](DialogTester& t) {
        selected = t.selection(102);
        t.press(IDOK);
    });
    FontPropertiesDlg(nullptr, &font, false, fixedFaces({"Arial", "Verdana"})).Execute();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].utf8Caption(), "字体未找到");
    EXPECT_EQ(boxes.calls()[0].utf8Text(), "字体“Nowhere Sans”没有安装在该计算机中。\n\n请从列表中选择一个适当的替代字体。");
    EXPECT_EQ(selected, 0);
    EXPECT_STREQ(font.lfFaceName, "Arial");
}

// Text that is not a number is refused with the same message as 0. The last case hides the field
// but still checks the stored height of 0, so OK cannot succeed there.
TEST_F(TextDialogsTest, AHeightBelowOneIsRefusedEvenWhenTheHeightIsHidden)
{
    struct Case {
        LONG stored;
        bool showHeight;
        const char* typed; // nullptr: as shown
    } cases[] = {{12, true, "abc"}, {12, true, "0"}, {0, false, nullptr}};
    for (const Case& c : cases) {
        LOGFONT font = fontOf("Arial", c.stored);
        const LOGFONT before = font;
        boxes.clear();
        bool open = false;
        driver.answer([&](DialogTester& t) {
            if (c.typed)
                t.setText(107, c.typed);
            t.press(IDOK);
            open = t.isOpen();
        });
        EXPECT_EQ(FontPropertiesDlg(nullptr, &font, c.showHeight, fixedFaces({"Arial"})).Execute(), IDCANCEL);
        EXPECT_TRUE(open);
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].utf8Text(), "字体高度必须大于 0。");
        // Compares the whole structure, so a refused OK may not have written the face or the style
        // flags either.
        EXPECT_EQ(std::memcmp(&font, &before, sizeof font), 0);
    }
}

// 15 characters of two bytes and "a" make 31 bytes, which leaves the last of the field's 32 for
// the terminator.
TEST_F(TextDialogsTest, AFaceOfThirtyOneBytesFillsTheLogfontsFieldWithItsTerminator)
{
    // 15 two-byte characters and "a": the longest face a LOGFONT holds.
    const std::string face = gbText(u8"字字字字字字字字字字字字字字字") + "ab";
    LOGFONT font = fontOf("x", 12);
    driver.answer([](DialogTester& t) { t.press(IDOK); });
    // The stored face "x" is not in this list, so the long face is selected as the first one and a
    // plain OK writes it to the font.
    FontPropertiesDlg(nullptr, &font, true, [&](OwnedPtrVector<JavaFont>& faces) {
        auto* logFont = new LOGFONT;
        faces.push_back(new JavaFont(logFont, true));
        // Copies 31 of the 32 bytes in face; the final "b" stays out, which is why the expected
        // name is cut to 31.
        std::memcpy(logFont->lfFaceName, face.data(), LF_FACESIZE - 1);
    }).Execute();
    EXPECT_EQ(std::string(font.lfFaceName), face.substr(0, 31));
}

// The four bits are 0x01, 0x02, 0x40 and 0x80, together 0xC3. OK clears the rest even when no box
// is touched: 0x7F & 0xC3 = 0x43.
TEST_F(TextDialogsTest, TheFontStyleKeepsItsFourBitsAndClearsTheOthers)
{
    std::uint8_t style = 0x7F;
    driver.answer([](DialogTester& t) { t.press(IDOK); });
    EXPECT_EQ(editFontStyle(nullptr, &style), IDOK);
    EXPECT_EQ(style, 0x43);

    // Box 102 holds the bit 0x01 and box 105 the bit 0x80, so 0x43 loses 1 and gains 0x80, which
    // gives 0xC2.
    driver.answer([](DialogTester& t) {
        t.setCheck(102, BST_UNCHECKED);
        t.setCheck(105, BST_CHECKED);
        t.press(IDOK);
    });
    editFontStyle(nullptr, &style);
    EXPECT_EQ(style, 0xC2);

    // The box is changed but the dialog cancelled, so the byte from the previous OK has to stay.
    driver.answer([](DialogTester& t) {
        t.setCheck(103, BST_UNCHECKED);
        t.press(IDCANCEL);
    });
    EXPECT_EQ(editFontStyle(nullptr, &style), IDCANCEL);
    EXPECT_EQ(style, 0xC2);
}

} // namespace
