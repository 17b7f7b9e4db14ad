// The media and link dialogs: image and sound details, the multi-line text and the
// link actions.

#include "DialogsTestSupport.h"

#include "dialogs/ImageDetailsDlg.h"
#include "dialogs/MultiLineEditDlg.h"
#include "dialogs/PropertyDialog.h"
#include "dialogs/UrlLinkEditDlg.h"
#include "model/scripts/ActionScript.h"
#include "model/tree/Production.h"
#include "platform/owl/CommonDialogs.h"
#include "platform/text/Gb2312.h"
#include "support/StreamRoundTrip.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each test here queues a script with driver.answer and then makes the blocking dialog call. The
// script runs while the dialog is open, so what must be seen on screen is copied into locals, and
// the stored values are checked after the call returns. The manager and the file dialog driver are
// shared with UrlLinkTest, which derives from this fixture.
class MediaDialogsTest : public DialogsTest {
protected:
    void SetUp() override
    {
        // The base set-up runs before the manager is used. The new production is handed over by
        // raw pointer and not deleted here; a later test reaches it again through
        // manager.getProduction().
        DialogsTest::SetUp();
        manager.replaceProduction(new Production);
    }
    // Returns the entries in list order, converted from GB2312 so that expectations can be plain
    // UTF-8 literals. The cast is unchecked, so id must belong to a combo box.
    std::vector<std::string> listOf(DialogTester& t, int id)
    {
        std::vector<std::string> items;
        auto* list = static_cast<TComboBox*>(t.dialog().ChildWithId(id));
        for (int i = 0; i < list->GetCount(); ++i)
            items.push_back(utf8FromGb2312(list->GetString(i)));
        return items;
    }
    ProductionManager manager;
    FileDialogDriver files;
};

TEST_F(MediaDialogsTest, TheImageFormOffersScaleAndFadeAndOkWritesBoth)
{
    std::string name = "pics/ball.gif";
    // Both start values differ from the 0 and 2 that the script selects, so the final checks can
    // tell a write on OK from values left alone.
    std::uint8_t fit = 1, fade = 4;
    std::vector<std::string> modes, fades, shown;
    int modeShown = -1, fadeShown = -1;
    TRect client;
    driver.answer([&](DialogTester& t) {
        modes = listOf(t, 103);
        fades = listOf(t, 106);
        modeShown = t.selection(103);
        fadeShown = t.selection(106);
        shown = {utf8FromGb2312(t.dialog().Title), utf8FromGb2312(t.text(104)), t.text(101)};
        client = t.dialog().GetClientRect();
        // The expected size is given in dialog units and mapped by the open dialog. The image form
        // is 205 units high, against 75 for the audio form in the next test.
        EXPECT_EQ(client, t.dialog().MapDialogRect(TRect(0, 0, 246, 205)));
        t.select(103, 0);
        t.select(106, 2);
        t.press(IDOK);
    });
    // The last argument chooses the form: 0 gives the image form, 1 the audio form. The mode and
    // fade are passed as pointers and written back on OK.
    EXPECT_EQ(ImageDetailsDlg(nullptr, &fade, &name, &fit, 0).Execute(), IDOK);
    EXPECT_EQ(modes, (std::vector<std::string>{"维持实际图形大小", "衡量图形以适合演员大小"}));
    EXPECT_EQ(fades.size(), 6u);
    EXPECT_EQ(fades[0], "完全亮度或不可见（保存记忆）");
    EXPECT_EQ(modeShown, 1);
    EXPECT_EQ(fadeShown, 4);
    // The path is shown with a backslash although the stored name has a slash. OK without browsing
    // must not let that display form leak back, which is why name is compared again at the end.
    EXPECT_EQ(shown, (std::vector<std::string>{"图形属性", "图形文件路径和名称", "pics\\ball.gif"}));
    EXPECT_EQ(fit, 0);
    EXPECT_EQ(fade, 2);
    EXPECT_EQ(name, "pics/ball.gif");
}

TEST_F(MediaDialogsTest, TheAudioFormIsShorterWithThePlayModesAndNoFadeList)
{
    std::string name = "sound.au";
    // 7 lies outside the three play modes, whose indices are 0 to 2, and 9 is a marker that shows
    // whether the audio form writes through the fade pointer.
    std::uint8_t mode = 7, unused = 9;
    std::vector<std::string> modes, shown;
    bool fadeVisible = true;
    TRect client, expected;
    driver.answer([&](DialogTester& t) {
        modes = listOf(t, 103);
        shown = {utf8FromGb2312(t.dialog().Title), utf8FromGb2312(t.text(104)), utf8FromGb2312(t.text(109))};
        // Joined with "or", so one visible control of the pair is enough to fail. The flag starts
        // as true, so the check also fails if the script does not run.
        fadeVisible = t.isVisible(106) || t.isVisible(107);
        client = t.dialog().GetClientRect();
        // Mapped inside the script because it needs the dialog, and the ImageDetailsDlg temporary
        // is gone once the statement that executes it ends.
        expected = t.dialog().MapDialogRect(TRect(0, 0, 246, 75));
        t.press(IDOK);
    });
    EXPECT_EQ(ImageDetailsDlg(nullptr, &unused, &name, &mode, 1).Execute(), IDOK);
    EXPECT_EQ(modes, (std::vector<std::string>{"停止", "循环", "单个播放"}));
    EXPECT_EQ(shown, (std::vector<std::string>{"音频属性", "音频文件路径和名称", "初始状态"}));
    EXPECT_FALSE(fadeVisible);
    EXPECT_EQ(client, expected);
    EXPECT_EQ(mode, 7) << "a stored mode outside the list is kept";
    EXPECT_EQ(unused, 9);
}

TEST_F(MediaDialogsTest, BrowsingBeforeTheFirstSaveAsksForASaveAndChangesNothing)
{
    // Runs the same steps on both forms. The recorded boxes are cleared first so that the count of
    // one applies to this round alone.
    for (std::uint8_t audio : {0, 1}) {
        boxes.clear();
        std::string name = "old.gif";
        std::uint8_t mode = 0, fade = 0;
        driver.answer([](DialogTester& t) {
            // No file path has been given to the manager in this test, so browsing leads to the
            // message box instead of the file dialog. The dialog stays open afterwards and OK then
            // closes it.
            t.press(102);
            t.press(IDOK);
        });
        ImageDetailsDlg(nullptr, &fade, &name, &mode, audio).Execute();
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].utf8Caption(), "先保存你的设计");
        const std::string text = boxes.calls()[0].utf8Text();
        // rfind with position 0 can match only at the start, so this is a prefix test. The opening
        // words name the kind of file and so differ between the two forms.
        EXPECT_EQ(text.rfind(audio ? "文件 sound 的位置很重要。" : "文件 图形 的位置很重要。", 0), 0u) << text;
        EXPECT_EQ(name, "old.gif");
    }
    EXPECT_TRUE(files.calls().empty());
}

TEST_F(MediaDialogsTest, ABrowsedFileIsReferredToWithSlashesAtOnceEvenWhenCancelFollows)
{
    std::string root = (fs::temp_directory_path() / "browse-XXXXXX").string();
    // mkdtemp replaces the X characters inside root itself, so from here on root holds the name of
    // the directory that was really created.
    ASSERT_NE(::mkdtemp(root.data()), nullptr);
    fs::create_directories(root + "/pics");
    std::ofstream(root + "/pics/new.gif") << "g";
    // Giving the manager a file path is what lets browsing reach the file dialog. References are
    // then relative to this file's folder: root/pics/new.gif becomes pics/new.gif.
    manager.setFilePath(root + "/show.tvd");
    manager.getProduction()->setGraphicsFolder("pics");
    files.answer(root + "/pics/new.gif");
    std::string name = "old.gif";
    std::uint8_t mode = 0, fade = 0;
    std::string shown;
    driver.answer([&](DialogTester& t) {
        t.press(102);
        // Read between browsing and Cancel, to show that the field changes at once. It holds
        // slashes here, unlike the backslashes shown for a name the dialog was opened with.
        shown = t.text(101);
        t.press(IDCANCEL);
    });
    EXPECT_EQ(ImageDetailsDlg(nullptr, &fade, &name, &mode, 0).Execute(), IDCANCEL);
    ASSERT_EQ(files.calls().size(), 1u);
    EXPECT_EQ(files.calls()[0].filters, std::vector<std::string>{"图形 (*.gif *.jpg)"});
    // The result is IDCANCEL and yet the name has changed: browsing writes through the pointer
    // immediately and Cancel does not restore old.gif.
    EXPECT_EQ(name, "pics/new.gif");
    EXPECT_EQ(shown, "pics/new.gif");
    fs::remove_all(root);
}

TEST_F(MediaDialogsTest, AMultiLineTextIsCutBetweenCharactersToItsBuffer)
{
    // kept counts bytes. 39999 letters are cut to 39998. With 39997 letters and a two-byte
    // character the total is also 39999, but a cut at 39998 would split the character, so 39997
    // remain. The 8 bytes of the last text fit, line break included.
    struct Case {
        std::string typed;
        std::size_t kept;
    } cases[] = {{std::string(39999, 'a'), 39998},
                 {std::string(39997, 'a') + gbText(u8"字"), 39997},
                 {"one\r\ntwo", 8}};
    for (const Case& c : cases) {
        std::string text = "before";
        driver.answer([&](DialogTester& t) {
            t.setText(101, c.typed);
            t.press(IDOK);
        });
        EXPECT_EQ(editMultiLineText(nullptr, &text), IDOK);
        EXPECT_EQ(text, c.typed.substr(0, c.kept));
    }
    // The second half covers Cancel: the dialog opens with the caller's text, and what was typed
    // over it is dropped.
    std::string text = "kept";
    std::string shown;
    driver.answer([&](DialogTester& t) {
        shown = t.text(101);
        t.setText(101, "other");
        t.press(IDCANCEL);
    });
    EXPECT_EQ(editMultiLineText(nullptr, &text), IDCANCEL);
    EXPECT_EQ(shown, "kept");
    EXPECT_EQ(text, "kept");
}

class UrlLinkTest : public MediaDialogsTest {
protected:
    // Builds an action with its address and frame name already set. The caller keeps ownership and
    // lends the dialog a raw pointer, so the action can be inspected after the dialog has closed.
    static std::unique_ptr<ActionScript> link(std::uint8_t kind, const std::string& text, const std::string& frame)
    {
        auto action = std::make_unique<ActionScript>(kind, nullptr);
        action->setText(text);
        action->setFrameName(frame);
        return action;
    }
};

TEST_F(UrlLinkTest, TheFrameBoxTurnsAnAddressIntoKind22AndBackKeepingTheOldFrame)
{
    // shownOn is the expected first state of the box and of the frame field; a null typedFrame
    // leaves the field as it was. Unticking turns kind 22 into 21 and keeps the frame "top",
    // whereas kind 60 keeps its kind and shows the choice only through the frame name, which
    // becomes empty.
    struct Case {
        std::uint8_t kind;
        const char* frame;
        bool shownOn;
        UINT tick;
        const char* typedFrame;
        std::uint8_t writtenKind;
        const char* writtenFrame;
    } cases[] = {
        {22, "top", true, BST_UNCHECKED, nullptr, 21, "top"},
        {21, "old", false, BST_CHECKED, "side", 22, "side"},
        {60, "_level2", true, BST_UNCHECKED, nullptr, 60, ""},
        {60, "", false, BST_CHECKED, "_level1", 60, "_level1"},
    };
    for (const Case& c : cases) {
        auto action = link(c.kind, "www.example.com", c.frame);
        std::vector<int> seen;
        driver.answer([&](DialogTester& t) {
            seen = {t.resourceId(), int(t.check(104)), t.isEnabled(103)};
            t.setCheck(104, c.tick);
            t.press(104);
            // Set a second time so that the box ends in the wanted state whatever the press did to
            // it; the press is there to let the dialog react.
            t.setCheck(104, c.tick);
            if (c.typedFrame)
                t.setText(103, c.typedFrame);
            t.press(IDOK);
        });
        EXPECT_TRUE(editUrlLink(nullptr, action.get()));
        // Kind 60 opens a different dialog template from kinds 21 and 22, though the control
        // numbers used here are the same in both.
        const int expectedTemplate = c.kind == 60 ? 30 : 8;
        EXPECT_EQ(seen, (std::vector<int>{expectedTemplate, c.shownOn ? 1 : 0, c.shownOn})) << int(c.kind);
        EXPECT_EQ(action->getKind(), c.writtenKind) << int(c.kind);
        EXPECT_EQ(action->getFrameName(), c.writtenFrame) << int(c.kind);
        EXPECT_EQ(action->getText(), "www.example.com");
    }
}

TEST_F(UrlLinkTest, AShortAddressAndAnEmptyFrameAreRefusedWithTheirMessages)
{
    // messages holds the expected texts in order. An empty frame is refused only when the box is
    // ticked, and the last row breaks both rules to show that both messages appear, the address
    // first.
    struct Case {
        std::uint8_t kind;
        const char* address;
        bool tick;
        std::vector<std::string> messages;
    } cases[] = {
        {21, "ab", false, {"你必须输入一个地址。"}},
        {60, "ab", false, {"你必须输入一个影片文件名（*.swf）或图像文件名。"}},
        {60, "movie.swf", true, {"框架名称必须大于 0 个字符。若你不想使用框架参数，禁用，该复选框。"}},
        {22, "a", true, {"你必须输入一个地址。", "框架名称必须大于 0 个字符。若你不想使用框架参数，禁用，该复选框。"}},
    };
    for (const Case& c : cases) {
        auto action = link(c.kind, "old.htm", "");
        // The whole record is compared afterwards, so a refused OK that altered only the kind or
        // the frame name would be noticed too.
        const Bytes before = objectRecordBytes(action.get());
        boxes.clear();
        bool open = false;
        driver.answer([&](DialogTester& t) {
            t.setText(101, c.address);
            t.setCheck(104, c.tick ? BST_CHECKED : BST_UNCHECKED);
            t.setText(103, "");
            t.press(IDOK);
            // Read right after OK, because a refusal must leave the dialog open. The script then
            // ends without an accepted OK and the edit returns false.
            open = t.isOpen();
        });
        EXPECT_FALSE(editUrlLink(nullptr, action.get()));
        EXPECT_TRUE(open);
        std::vector<std::string> messages;
        for (const MessageBoxCall& call : boxes.calls()) {
            messages.push_back(call.utf8Text());
            EXPECT_EQ(call.caption, "Tavu");
        }
        EXPECT_EQ(messages, c.messages) << c.address;
        EXPECT_EQ(objectRecordBytes(action.get()), before);
    }
}

TEST_F(UrlLinkTest, TheHelpTopicFollowsTheKind)
{
    std::vector<DWORD> topics;
    // The lambda refers to the local topics, so the previous handler has to be put back before
    // this test returns.
    const DialogHelpHandler previous = setDialogHelpHandler([&](UINT, DWORD topic) { topics.push_back(topic); });
    for (std::uint8_t kind : {21, 60}) {
        auto action = link(kind, "x.htm", "");
        driver.answer([](DialogTester& t) { t.press(9); });
        editUrlLink(nullptr, action.get());
    }
    setDialogHelpHandler(previous);
    // One topic for each round, in loop order: kind 21 opens 103 and kind 60 opens 121.
    EXPECT_EQ(topics, (std::vector<DWORD>{103, 121}));
}

} // namespace
