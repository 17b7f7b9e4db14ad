// The two-number box, the one-line text box and the cuts of GB2312 text they make.

#include "DialogsTestSupport.h"

#include "dialogs/CommonBoxes.h"
#include "dialogs/UserInputDlg.h"
#include "platform/owl/InputDialog.h"
#include "platform/owl/Validators.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/SystemMetrics.h"

#include <cstring>

namespace {

using InputBoxesTest = DialogsTest;

// Writes the two texts and presses OK once; the box may stay open.
DialogDriver::Script typeTwo(const char* first, const char* second, bool* stayedOpen = nullptr)
{
    // The script runs only after this function has returned, so it captures by value. The texts
    // and the flag behind the pointers must last until the box has run. OK closes the box only
    // when both values are accepted, so isOpen() after the press tells a refusal.
    return [=](DialogTester& t) {
        t.setText(UserInputDlg::FirstId, first);
        t.setText(UserInputDlg::SecondId, second);
        t.press(IDOK);
        if (stayedOpen)
            *stayedOpen = t.isOpen();
    };
}

TEST_F(InputBoxesTest, TheTwoValueBoxShowsItsTextsAndValuesInTheMiddleOfTheScreen)
{
    int width = 640, height = -480;
    std::string prompt, firstLabel, secondLabel, firstValue, secondValue;
    TRect place;
    // The texts are copied out while the box is open. The script presses no button, and the run
    // then counts as cancelled and returns false.
    driver.answer([&](DialogTester& t) {
        prompt = t.text(UserInputDlg::PromptId);
        firstLabel = t.text(UserInputDlg::FirstLabelId);
        secondLabel = t.text(UserInputDlg::SecondLabelId);
        firstValue = t.text(UserInputDlg::FirstId);
        secondValue = t.text(UserInputDlg::SecondId);
        place = t.dialog().GetWindowRect();
    });
    EXPECT_FALSE(runTwoValueInput(nullptr, gbText(u8"影片大小").c_str(), gbText(u8"影片尺寸：").c_str(), &width,
                                  gbText(u8"宽度").c_str(), &height, gbText(u8"高度").c_str()));
    ASSERT_EQ(driver.runs().size(), 1u);
    EXPECT_EQ(driver.runs()[0].resourceId, UserInputDlg::ResourceId);
    EXPECT_EQ(driver.runs()[0].caption, gbText(u8"影片大小"));
    EXPECT_EQ(prompt, gbText(u8"影片尺寸："));
    EXPECT_EQ(firstLabel, gbText(u8"宽度"));
    EXPECT_EQ(secondLabel, gbText(u8"高度"));
    EXPECT_EQ(firstValue, "640");
    EXPECT_EQ(secondValue, "-480");
    // On a screen 1024 wide, a box 300 wide starts at (1024 - 300) / 2 = 362.
    EXPECT_EQ(place.left, (GetSystemMetrics(SM_CXSCREEN) - place.Width()) / 2);
    EXPECT_EQ(place.top, (GetSystemMetrics(SM_CYSCREEN) - place.Height()) / 2);
    EXPECT_GT(place.Width(), 0);
    EXPECT_EQ(width, 640) << "Cancel leaves the values";
    EXPECT_EQ(height, -480);
}

TEST_F(InputBoxesTest, SignedWholeNumbersAreTakenAndAnythingElseNamesItsFieldAndKeepsTheBoxOpen)
{
    struct Case {
        const char* first;
        const char* second;
        const char8_t* refusedLabel; // null: accepted
        int firstOut, secondOut;
    };
    // "-0" is a plain zero, an empty field is no number, and 99999999999 is too large for an int.
    // The values 1 and 2 are those x and y start with. In the last two cases the first field holds
    // a good 4 and x still stays 1, so nothing is written until both fields are valid.
    const Case cases[] = {
        {"-5", "12", nullptr, -5, 12},
        {"0", "-0", nullptr, 0, 0},
        {"12a", "3", u8"从左边的像素", 1, 2},
        {"", "3", u8"从左边的像素", 1, 2},
        {"4", "1.5", u8"从上边的像素", 1, 2},
        {"4", "99999999999", u8"从上边的像素", 1, 2},
    };
    for (const Case& c : cases) {
        const std::string trace = std::string(c.first) + " / " + c.second;
        boxes.clear();
        int x = 1, y = 2;
        bool stayedOpen = false;
        // A fresh script is queued for each case, before the call that opens the box.
        driver.answer(typeTwo(c.first, c.second, &stayedOpen));
        const bool ok = runTwoValueInput(nullptr, "", "", &x, gbText(u8"从左边的像素").c_str(), &y,
                                         gbText(u8"从上边的像素").c_str());
        EXPECT_EQ(ok, c.refusedLabel == nullptr) << trace;
        EXPECT_EQ(stayedOpen, c.refusedLabel != nullptr) << trace;
        EXPECT_EQ(x, c.firstOut) << trace;
        EXPECT_EQ(y, c.secondOut) << trace;
        if (c.refusedLabel) {
            ASSERT_EQ(boxes.calls().size(), 1u) << trace;
            // The label of the refused field is the box's text, and the complaint itself is its
            // caption.
            EXPECT_EQ(boxes.calls()[0].text, gbText(c.refusedLabel)) << trace;
            EXPECT_EQ(boxes.calls()[0].utf8Caption(), "输入的值无效，请重试。") << trace;
            EXPECT_EQ(boxes.calls()[0].type, UINT(MB_ICONEXCLAMATION)) << trace;
        } else {
            EXPECT_TRUE(boxes.calls().empty()) << trace;
        }
    }
}

TEST_F(InputBoxesTest, TextCutsNeverSplitADoubleByteCharacter)
{
    // Two bytes for each Chinese character and one for the letter make 7 bytes, with boundaries at
    // 0, 2, 4, 5 and 7.
    const std::string mixed = gbText(u8"演员") + "a" + gbText(u8"名");
    struct Case {
        std::string text;
        std::size_t limit;
        std::size_t kept;
    };
    // The kept length is the largest boundary within the limit: 6 falls inside the last character
    // and gives 5, while 100 gives the whole 7. The lone lead byte is a literal of its own,
    // because in "\xD1ab" the letters would be read as further hex digits.
    const Case cases[] = {
        {mixed, 0, 0}, {mixed, 1, 0}, {mixed, 2, 2}, {mixed, 3, 2}, {mixed, 4, 4},
        {mixed, 5, 5}, {mixed, 6, 5}, {mixed, 7, 7}, {mixed, 100, 7},
        // A lead byte without its second byte counts alone.
        {std::string("\xD1") + "ab", 1, 1},
        {"abc", 2, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gbCutLength(c.text, c.limit), c.kept) << c.limit;
}

TEST_F(InputBoxesTest, TheTextBoxCopiesBackWhatFitsBetweenCharacters)
{
    // Room for four bytes and the closing zero. The typed text has 1 + 3 × 2 = 7 bytes; its
    // boundaries are 1, 3, 5 and 7, so three bytes are kept.
    char buffer[5] = "old";
    std::string shown, prompt;
    driver.answer([&](DialogTester& t) {
        shown = t.text(TInputDialog::EditId);
        prompt = t.text(TInputDialog::PromptId);
        t.setText(TInputDialog::EditId, "a" + gbText(u8"演员名"));
        t.press(IDOK);
    });
    ASSERT_TRUE(runTextInputDialog(nullptr, gbText(u8"编辑文字边框").c_str(), gbText(u8"内容：").c_str(), buffer,
                                   sizeof buffer));
    EXPECT_EQ(shown, "old");
    EXPECT_EQ(prompt, gbText(u8"内容："));
    EXPECT_EQ(driver.runs().at(0).caption, gbText(u8"编辑文字边框"));
    EXPECT_EQ(std::string(buffer), "a" + gbText(u8"演")) << "four bytes would end inside the second character";

    // The buffer still holds the earlier answer, and Cancel must leave it as it is.
    driver.answer([](DialogTester& t) {
        t.setText(TInputDialog::EditId, "new");
        t.press(IDCANCEL);
    });
    EXPECT_FALSE(runTextInputDialog(nullptr, "", "", buffer, sizeof buffer));
    EXPECT_EQ(std::string(buffer), "a" + gbText(u8"演"));
}

TEST_F(InputBoxesTest, TheNameBoxHolds199BytesCutBetweenCharacters)
{
    std::string long200; // 100 double-byte characters
    for (int i = 0; i < 100; ++i)
        long200 += gbText(u8"名");
    // One single byte in front puts the boundaries at odd lengths: 1 + 99 × 2 = 199 bytes fit, and
    // the hundredth character is dropped whole.
    std::string name = "x" + long200; // 201 bytes
    std::string shown;
    // The two scripts are queued together and used in order, one for each call below. The first
    // types 250 single bytes, of which exactly 199 come back, so the limit shows without any
    // character to split.
    driver.answer([&](DialogTester& t) {
        shown = t.text(TInputDialog::EditId);
        t.setText(TInputDialog::EditId, std::string(250, 'n'));
        t.press(IDOK);
    });
    driver.answer([&](DialogTester& t) {
        t.setText(TInputDialog::EditId, "y" + long200);
        t.press(IDOK);
    });
    ASSERT_TRUE(runTextInputDialog(nullptr, "", "", name, NameInputLimit));
    EXPECT_EQ(shown, "x" + long200.substr(0, 198)) << "the edit starts with what fits";
    EXPECT_EQ(name, std::string(199, 'n'));
    ASSERT_TRUE(runTextInputDialog(nullptr, "", "", name, NameInputLimit));
    EXPECT_EQ(name, "y" + long200.substr(0, 198)) << "the answer is cut between characters";

    std::string kept = "keep";
    driver.answer([](DialogTester& t) {
        t.setText(TInputDialog::EditId, "other");
        t.press(IDCANCEL);
    });
    EXPECT_FALSE(runTextInputDialog(nullptr, "", "", kept, NameInputLimit));
    EXPECT_EQ(kept, "keep");
}

TEST_F(InputBoxesTest, RangeEditsNameForeignCharactersAndOutOfRangeValuesApart)
{
    struct Case {
        const char* text;
        const char8_t* message; // null: valid
    };
    // "-5" draws the range message, so a minus sign is a permitted character even where no
    // negative value is. "12a" draws the other one, although the number it begins with lies in the
    // range.
    const Case cases[] = {
        {"-5", u8"值不在 0 到 100 的范围内。"},
        {"101", u8"值不在 0 到 100 的范围内。"},
        {"12a", u8"输入了无效字符。"},
        {"12", nullptr},
    };
    for (const Case& c : cases) {
        boxes.clear();
        TRangeValidator range(0, 100);
        EXPECT_EQ(range.Valid(c.text), c.message == nullptr) << c.text;
        // Stops the test on a wrong count, because calls()[0] below needs an entry to read.
        ASSERT_EQ(boxes.calls().size(), c.message ? 1u : 0u) << c.text;
        if (c.message) {
            EXPECT_EQ(boxes.calls()[0].text, gbText(c.message)) << c.text;
        }
    }
}

} // namespace
