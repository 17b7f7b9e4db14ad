// The do-not-show-again box: buttons per type, answers, and the remembered choice.

#include "DialogsTestSupport.h"

#include "dialogs/KrMessageBox.h"
#include "platform/ini/PrivateProfile.h"
#include "platform/text/Gb2312.h"

#include <cstdio>

namespace {

// Runs the box through scripted answers and checks what it returns and what it leaves in a
// settings file. Each test has its own file, removed before and after, so a test starts with
// nothing remembered. A stored 0 under the box's key means do not show, and shouldShow() reports
// that to the caller. The tests look at the file directly through storedFlag and also write to it
// to set up earlier choices.
class KrMessageBoxTest : public DialogsTest {
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        // Test programs run in parallel: a settings file of this test's own.
        settings = std::string("krbox-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini";
        std::remove(profilePath(settings).c_str());
    }
    void TearDown() override
    {
        std::remove(profilePath(settings).c_str());
        DialogsTest::TearDown();
    }
    int storedFlag(const char* key) const
    {
        // A missing key reads as 1, so this can't tell an absent key from a stored 1; only a
        // stored 0 stands out.
        return int(GetPrivateProfileIntA(gbText(u8"讯息").c_str(), key, 1, settings.c_str()));
    }

    std::string settings;
};

TEST_F(KrMessageBoxTest, EachTypeShowsItsButtonsAnswersAndRemembersOnlyATickedBox)
{
    struct Case {
        int type;
        int button;
        bool ticked;
        int answer;
    };
    // Type 4 turns OK into Yes and Cancel into No, while types 0 and 1 return the button itself.
    // Type 0 hides Cancel, yet pressing it must still answer IDCANCEL. A tick is remembered
    // whichever button closes the box.
    const Case cases[] = {
        {0, IDOK, false, IDOK},         {0, IDOK, true, IDOK},         {0, IDCANCEL, true, IDCANCEL},
        {4, IDOK, false, IDYES},        {4, IDOK, true, IDYES},        {4, IDCANCEL, false, IDNO},
        {4, IDCANCEL, true, IDNO},      {1, IDOK, false, IDOK},        {1, IDCANCEL, false, IDCANCEL},
        {1, IDCANCEL, true, IDCANCEL},
    };
    for (const Case& c : cases) {
        const std::string trace = "type " + std::to_string(c.type) + " button " + std::to_string(c.button)
            + (c.ticked ? " ticked" : "");
        // Each case has a key of its own, such as "k4_1t" for type 4, OK and ticked, so a choice
        // remembered in one case can't hide the box of another.
        const std::string key = "k" + std::to_string(c.type) + "_" + std::to_string(c.button) + (c.ticked ? "t" : "");
        KrMessageBox box(nullptr, gbText(u8"正文").c_str(), gbText(u8"标题").c_str(), c.type, key.c_str(),
                         settings.c_str(), false);
        ASSERT_TRUE(box.shouldShow()) << trace;
        bool cancelShown = false;
        std::string okText, cancelText;
        driver.answer([&](DialogTester& t) {
            cancelShown = t.isVisible(IDCANCEL);
            okText = t.text(IDOK);
            cancelText = t.text(IDCANCEL);
            t.setCheck(KrMessageBox::DontShowId, c.ticked ? BST_CHECKED : BST_UNCHECKED);
            t.press(c.button);
        });
        EXPECT_EQ(box.Execute(), c.answer) << trace;
        EXPECT_EQ(cancelShown, c.type != 0) << trace;
        EXPECT_EQ(okText, gbText(c.type == 4 ? u8"是(&Y)" : u8"确定")) << trace;
        EXPECT_EQ(cancelText, gbText(c.type == 4 ? u8"否(&N)" : u8"取消")) << trace;
        EXPECT_EQ(storedFlag(key.c_str()), c.ticked ? 0 : 1) << trace;
        // The same object was asked before it ran, so this answer must come from the choice just
        // stored.
        EXPECT_EQ(box.shouldShow(), !c.ticked) << trace;
    }
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(KrMessageBoxTest, TheBoxShowsItsCaptionAndTextOnTheChosenLayout)
{
    std::string caption, text, check;
    driver.answer([&](DialogTester& t) {
        caption = t.dialog().Title;
        text = t.text(KrMessageBox::MessageId);
        check = t.text(KrMessageBox::DontShowId);
    });
    // Scripts are used in order: the one above reads the large box, and this empty one lets the
    // compact box run without any press.
    driver.answer([](DialogTester&) {});
    KrMessageBox large(nullptr, gbText(u8"作品属性\n已被修改").c_str(), gbText(u8"作品属性已被修改").c_str(), 0,
                       "attributesChanged", settings.c_str(), true);
    large.Execute();
    KrMessageBox compact(nullptr, "", "", 4, "intro", settings.c_str(), false);
    compact.Execute();
    ASSERT_EQ(driver.runs().size(), 2u);
    EXPECT_EQ(driver.runs()[0].resourceId, KrMessageBox::LargeResourceId);
    EXPECT_EQ(driver.runs()[1].resourceId, KrMessageBox::CompactResourceId);
    EXPECT_EQ(caption, gbText(u8"作品属性已被修改"));
    EXPECT_EQ(text, gbText(u8"作品属性\n已被修改"));
    EXPECT_EQ(check, gbText(u8"以后不再显示该讯息"));
}

TEST_F(KrMessageBoxTest, AMissingFileOrKeyShowsAndAnEarlierZeroStays)
{
    // One object is asked three times while the file changes under it, so shouldShow() has to read
    // the setting anew on each call.
    KrMessageBox box(nullptr, "", "", 4, "intro", settings.c_str(), false);
    EXPECT_TRUE(box.shouldShow()) << "no settings file";
    ASSERT_TRUE(WritePrivateProfileStringA(gbText(u8"讯息").c_str(), "other", "0", settings.c_str()));
    EXPECT_TRUE(box.shouldShow()) << "no key";
    ASSERT_TRUE(WritePrivateProfileStringA(gbText(u8"讯息").c_str(), "intro", "0", settings.c_str()));
    EXPECT_FALSE(box.shouldShow());
    driver.answer([](DialogTester& t) { t.press(IDOK); });
    EXPECT_EQ(box.Execute(), IDYES);
    EXPECT_EQ(storedFlag("intro"), 0) << "an unticked box sets nothing back";
}

} // namespace
