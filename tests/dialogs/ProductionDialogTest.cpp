// The production properties dialog: its subfolder check, the at-once movie size and
// scene colours, and what OK writes.

#include "DialogsTestSupport.h"
#include "support/AnnouncementLog.h"

#include "dialogs/ProductionPropertiesDlg.h"
#include "framework/observers/Modified.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/text/Gb2312.h"
#include "support/StreamRoundTrip.h"

namespace {

// Opens the production properties dialog on a new production that the fixture has put into the
// manager. A test queues its script with driver.answer and then calls run, which takes no script
// itself. The tests separate the settings written by OK, which a refused dialog leaves untouched,
// from the movie size and scene colours, which are written while the dialog is open and outlast
// Cancel. SetUp clears the modified flag last, so that the flag tells what the dialog did.
class ProductionDialogTest : public DialogsTest {
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        production = manager.newProduction();
        manager.replaceProduction(production);
        production->insertScene(new Scene(production), -1);
        setModified(false);
    }
    int run() { return editProductionProperties(nullptr, production, {}); }

    ChoosingManager manager;
    Production* production = nullptr;
};

TEST_F(ProductionDialogTest, ASubfolderMustBeRelativeStayInsideAndUseLettersDigitsAndSeparators)
{
    const std::string relative = "文件夹不必是绝对路径（如：C:\\mydesigns\\images）但必须是相对路径（如：images）。";
    const std::string letters = "文件夹必须只能包含字母或数字或字符“_”、“.”。";
    // An empty message means the folder is accepted, as the empty folder and both kinds of slash
    // are. Absolute folders and those with a .. part get the first text, whether the .. stands at
    // the start or the end; a space or a Chinese character gets the second.
    struct Case {
        std::string folder; // UTF-8
        std::string message;
    } cases[] = {{"", ""},           {"a/b", ""},          {"a\\b.c_1", ""},     {"C:\\x", relative},
                 {"/x", relative},   {"图形", letters},    {"../x", relative},   {"a/..", relative},
                 {"a b", letters}};
    for (const Case& c : cases) {
        // Set anew for each case, so that a refusal shows by "old" still standing there.
        production->setGraphicsFolder("old");
        boxes.clear();
        bool open = false;
        driver.answer([&](DialogTester& t) {
            t.setText(110, gb2312FromUtf8(c.folder));
            t.press(IDOK);
            open = t.isOpen();
        });
        const int result = run();
        // A refused OK leaves the dialog open when the script ends, and the run then gives
        // IDCANCEL.
        EXPECT_EQ(result, c.message.empty() ? IDOK : IDCANCEL) << c.folder;
        EXPECT_EQ(open, !c.message.empty()) << c.folder;
        if (c.message.empty()) {
            EXPECT_TRUE(boxes.calls().empty()) << c.folder;
            EXPECT_EQ(production->getGraphicsFolder(), gb2312FromUtf8(c.folder));
        } else {
            ASSERT_EQ(boxes.calls().size(), 1u) << c.folder;
            EXPECT_EQ(boxes.calls()[0].utf8Text(), c.message) << c.folder;
            EXPECT_EQ(production->getGraphicsFolder(), "old") << c.folder;
        }
    }
}

TEST_F(ProductionDialogTest, OkWritesEverySettingAndAnnouncesTheProduction)
{
    // Style 7 has no row in the list, so the combo shows no selection, and OK must keep the 7
    // rather than store the missing selection.
    production->setEmbeddingStyle(7);
    manager.choice = RGB(9, 8, 7);
    AnnouncementLog log(production);
    driver.answer([](DialogTester& t) {
        EXPECT_EQ(t.selection(119), -1) << "a stored style outside the list";
        t.setCheck(102, BST_CHECKED);
        t.setText(106, "0");
        t.setText(111, "snd");
        t.setCheck(114, BST_CHECKED);
        t.setCheck(115, BST_CHECKED);
        t.setCheck(128, BST_CHECKED);
        // 4100 characters go in, and the stored text is cut to 3999.
        t.setText(131, std::string(4100, 'x'));
        t.press(118);
        t.press(IDOK);
    });
    EXPECT_EQ(run(), IDOK);
    EXPECT_TRUE(production->isLockedToStageWindow());
    EXPECT_EQ(production->getRepeatCount(), 0);
    EXPECT_EQ(production->getAudioFolder(), "snd");
    EXPECT_TRUE(production->isFreeServer());
    EXPECT_TRUE(production->isQuickStart());
    EXPECT_TRUE(production->isTransparentBackground());
    EXPECT_EQ(production->getEmbeddingStyle(), 7);
    EXPECT_EQ(production->getAlternativeText(), std::string(3999, 'x'));
    EXPECT_EQ(production->foregroundColour, RGB(9, 8, 7));
    ASSERT_FALSE(log.kinds.empty());
    EXPECT_EQ(log.kinds.back(), UpdateData::Changed);
    EXPECT_TRUE(isModified());
}

TEST_F(ProductionDialogTest, ARepeatCountOutside0To100IsRefused)
{
    // The whole record is compared, so a refusal that had already written another recorded setting
    // would show up too.
    const Bytes before = objectRecordBytes(production);
    bool open = false;
    driver.answer([&](DialogTester& t) {
        t.setText(106, "101");
        t.press(IDOK);
        open = t.isOpen();
    });
    EXPECT_EQ(run(), IDCANCEL);
    EXPECT_TRUE(open);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].utf8Text(), "值不在 0 到 100 的范围内。");
    EXPECT_EQ(objectRecordBytes(production), before);
    EXPECT_FALSE(isModified());
}

TEST_F(ProductionDialogTest, TheMovieSizeAndTheScenesColourStayAfterCancelTheProductionsColourDoesNot)
{
    struct Case {
        const char* width;
        const char* height;
        // Sizes are held between 20 and 32767, the largest signed 16-bit value: 10 and -4 become
        // 20, 70000 becomes 32767, and 300 and 500 are kept.
        std::int16_t storedWidth, storedHeight;
    } cases[] = {{"10", "300", 20, 300}, {"70000", "300", 32767, 300}, {"500", "-4", 500, 20}};
    for (const Case& c : cases) {
        setModified(false);
        // Scripts are used in the order they were queued: this one answers the properties dialog,
        // whose button 103 opens the size dialog that takes the second. The resource id check
        // there confirms it.
        driver.answer([](DialogTester& t) {
            t.press(103);
            t.press(IDCANCEL);
        });
        driver.answer([&](DialogTester& t) {
            EXPECT_EQ(t.resourceId(), 27002);
            t.setText(1001, c.width);
            t.setText(1003, c.height);
            t.press(IDOK);
        });
        EXPECT_EQ(run(), IDCANCEL);
        std::int16_t width = 0, height = 0;
        production->getStageSize(width, height);
        EXPECT_EQ(width, c.storedWidth) << c.width;
        EXPECT_EQ(height, c.storedHeight) << c.width;
        EXPECT_TRUE(isModified());
    }

    // Kept from before the dialog, because the production's own colour must be back at this value
    // after Cancel while the scenes keep the new one.
    const COLORREF old = production->backgroundColour;
    manager.choice = RGB(1, 200, 3);
    driver.answer([](DialogTester& t) {
        t.press(117);
        t.press(120);
        t.press(IDCANCEL);
    });
    EXPECT_EQ(run(), IDCANCEL);
    for (int i = 0; i < production->sceneCount(); ++i)
        EXPECT_EQ(production->sceneAt(i)->getBackgroundColour(), RGB(1, 200, 3));
    EXPECT_EQ(production->backgroundColour, old);
}

} // namespace
