// The stage window in a real window: set-up, new actors with their defaults, wizards,
// alignment, keys, saving and the player archives.

#include "StageTestSupport.h"

#include "framework/undo/Change.h"
#include "model/actors/BannerActor.h"
#include "model/actors/ImageActor.h"
#include "model/actors/ImageCycleActor.h"
#include "model/actors/MenuActor.h"
#include "model/actors/MultiLineTextActor.h"
#include "model/actors/NodeShapeActor.h"
#include "model/actors/TextActor.h"
#include "platform/win32/KeyState.h"
#include "platform/window/Messaging.h"
#include "platform/window/WindowApi.h"
#include "resources/StudioResources.h"
#include "stage/icons/TextActorIcon.h"
#include "stage/window/StageWindowHost.h"
#include "stage/window/tavuWindow.h"
#include "support/MemoryStreams.h"

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The top window: it records the keys handed to it.
class RecordingFrame : public TWindow {
public:
    RecordingFrame()
        : TWindow(nullptr, "frame")
    {
        Attr.W = 640;
        Attr.H = 480;
    }
    // Keys and commands end here with 0, so a test can read from the two lists what the stage
    // passed up. Other messages get the normal handling.
    TResult WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEYDOWN) {
            keys.push_back(UINT(wParam));
            return 0;
        }
        if (message == WM_COMMAND) {
            // The low word of wParam holds the command id; the high word carries a notification
            // code and is masked off.
            commands.push_back(UINT(wParam & 0xFFFF));
            return 0;
        }
        return TWindow::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> keys;
    std::vector<UINT> commands;
};

class FakeHost : public StageWindowHost {
public:
    std::string designPath() override { return path; }
    void setDesignPath(const std::string& p) override { path = p; }
    // Answers as if the user had cancelled, so a save without a path fails and leaves the path
    // empty.
    bool saveDesignAs() override
    {
        ++savesAs;
        return false;
    }
    void addRecentFile(const std::string& p) override { recent.push_back(p); }
    std::string productName() override { return "Tavu"; }
    std::string programFolder() override { return program; }
    TWindow* mainWindow() override { return nullptr; }

    std::string path;
    std::string program;
    std::vector<std::string> recent;
    int savesAs = 0;
};

class StageWindow : public StageFixture {
protected:
    // The base set-up comes first because it prepares the widget application and the resources the
    // windows need.
    void SetUp() override
    {
        StageFixture::SetUp();
        frame = std::make_unique<RecordingFrame>();
        // A plain window stands between frame and stage, so keys and commands have to find their
        // way past a parent that is not the top window.
        auto* middle = new TWindow(frame.get(), "splitter");
        middle->Attr.W = 600;
        middle->Attr.H = 400;
        stage = new tavuWindow(middle, "stage", &host);
        stage->Attr.W = 600;
        stage->Attr.H = 400;
        // Create is called on the frame alone; the two inner windows come into being with it as
        // its children.
        ASSERT_TRUE(frame->Create());
        frame->ShowWindow(SW_SHOW);
        PumpWaitingMessages();
    }
    // The windows go while the host, the manager and its core still exist, and the pump lets
    // messages left by their destruction run before the next test.
    void TearDown() override
    {
        frame.reset();
        PumpWaitingMessages();
    }
    // Built as a menu sends it, with notification code 0 and no control handle. SendMessage
    // returns after the command has been handled, so a test can check its effects at once.
    void command(unsigned id) { stage->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    // New actors are appended, so the last child is the newest one; null on an empty layer.
    Actor* lastActor() { return mainLayer()->children().empty() ? nullptr : mainLayer()->children().back(); }
    static RECT rectOf(Actor* actor)
    {
        RECT r;
        actor->getBounds(r, false);
        return r;
    }

    // Declared before frame and so destroyed after it, as the stage window is given a pointer to
    // this host.
    FakeHost host;
    std::unique_ptr<RecordingFrame> frame;
    tavuWindow* stage = nullptr;
};

// The manager's core and the window's core have to be the same object, or the tests would look at
// a stage the window does not show. The page is compared by width and height, with no claim about
// its origin.
TEST_F(StageWindow, SettingUpSizesThePageToTheProductionAndBuildsTheStage)
{
    EXPECT_EQ(stage->getCore(), &core());
    const RECT page = core().pageRect();
    std::int16_t width = 0, height = 0;
    manager.getStageSize(width, height);
    EXPECT_EQ(page.right - page.left, width);
    EXPECT_EQ(page.bottom - page.top, height);
    EXPECT_NE(layerIcon(), nullptr);
    EXPECT_TRUE(core().isGridVisible());
}

TEST_F(StageWindow, NewActorsArriveOnTheCurrentLayerWithTheirDefaults)
{
    // The order of the rows matters: the checks after the loop pick actors by index, from 4 for
    // the closed shape to 9 for the sound.
    struct Case {
        void (*make)(tavuWindow&);
        ClassId id;
        RECT rect;
        // A COLORREF is laid out as 0x00BBGGRR, so 0xF0CAA6 has red 0xA6, green 0xCA and blue
        // 0xF0. The top byte of such a colour is zero, which keeps 0xFFFFFFFF free as a marker.
        COLORREF colour; // 0xFFFFFFFF: not a coloured shape
    } cases[] = {
        {[](tavuWindow& w) { w.newRectangleActor(); }, ClassIds::RectangleActor, {10, 10, 110, 35}, 0xF0CAA6},
        {[](tavuWindow& w) { w.newEllipseActor(); }, ClassIds::EllipseActor, {10, 10, 110, 35}, 0x3CA5E7},
        {[](tavuWindow& w) { w.newHorizontalLineActor(); }, ClassIds::RectangleActor, {100, 100, 200, 104}, 0x42E7E7},
        {[](tavuWindow& w) { w.newVerticalLineActor(); }, ClassIds::RectangleActor, {100, 100, 104, 200}, 0x42E7E7},
        {[](tavuWindow& w) { w.newClosedShapeActor(); }, ClassIds::NodeShapeActor, {100, 100, 200, 200}, 0xF0CAA6},
        {[](tavuWindow& w) { w.newOpenShapeActor(); }, ClassIds::NodeShapeActor, {100, 100, 200, 200}, 0x3CA5E7},
        {[](tavuWindow& w) { w.newTextActor(); }, ClassIds::TextActor, {10, 10, 110, 52}, 0},
        {[](tavuWindow& w) { w.newImageActor(); }, ClassIds::ImageActor, {10, 10, 110, 35}, 0xFFFFFFFF},
        {[](tavuWindow& w) { w.newImageCycleActor(); }, ClassIds::ImageCycleActor, {10, 10, 110, 35}, 0xFFFFFFFF},
        {[](tavuWindow& w) { w.newAudioActor(); }, ClassIds::ImageCycleActor, {10, 10, 110, 35}, 0xFFFFFFFF},
    };
    int n = 0;
    for (const Case& c : cases) {
        c.make(*stage);
        Actor* actor = lastActor();
        SCOPED_TRACE(n++);
        ASSERT_NE(actor, nullptr);
        EXPECT_EQ(actor->classId(), c.id);
        // The text actor's width depends on the measured text, so its rectangle is checked
        // separately below.
        if (c.id != ClassIds::TextActor) {
            EXPECT_EQ(rectOf(actor), c.rect);
        }
        if (auto* shape = dynamic_cast<ColouredShape*>(actor); shape && c.colour != 0xFFFFFFFF) {
            EXPECT_EQ(shape->getColour(), c.colour);
        }
        // A new actor also becomes the target container, and its icon has to exist by the time the
        // command returns.
        EXPECT_EQ(manager.getTargetContainer(), actor);
        EXPECT_NE(findActorIcon(actor), nullptr);
    }
    const auto& actors = mainLayer()->children();
    EXPECT_EQ(dynamic_cast<NodeShapeActor*>(actors[4])->nodeCount(), 4);
    EXPECT_FALSE(dynamic_cast<NodeShapeActor*>(actors[4])->isOpen());
    EXPECT_EQ(dynamic_cast<NodeShapeActor*>(actors[5])->nodeCount(), 3);
    EXPECT_TRUE(dynamic_cast<NodeShapeActor*>(actors[5])->isOpen());
    auto* text = dynamic_cast<TextActor*>(actors[6]);
    EXPECT_EQ(text->getText(), "text");
    EXPECT_EQ(text->alignment(), 100);
    // 42 is the text's default height, 52 - 10. The icon's natural width at that height has to
    // equal the actor's width and differ from 100, the width it would have without fitting.
    int fitted = 0, height = 42;
    dynamic_cast<TextActorIcon*>(findActorIcon(text))->naturalWidthForScale(fitted, height, 1.0);
    EXPECT_EQ(rectOf(text).right - rectOf(text).left, fitted) << "fitted to its text through its icon";
    EXPECT_NE(fitted, 100);
    std::string file;
    dynamic_cast<ImageActor*>(actors[7])->getFileName(file);
    EXPECT_EQ(file, "ball1.jpg");
    auto* cycle = dynamic_cast<ImageCycleActor*>(actors[8]);
    EXPECT_EQ(cycle->getPrefix(), "electricity");
    EXPECT_EQ(cycle->getFrameCount(), 4);
    EXPECT_FALSE(cycle->isAudio());
    // Sounds share the class of image cycles and are told apart by isAudio; their prefix holds the
    // file name.
    auto* sound = dynamic_cast<ImageCycleActor*>(actors[9]);
    EXPECT_TRUE(sound->isAudio());
    EXPECT_EQ(sound->getPrefix(), "sound.au");

    manager.getProduction()->setGraphicsFolder("images");
    // The loop above has already opened the details of one image, so the count is compared with
    // its value before this call. The dialog answers Cancel by default, and the image stays all
    // the same.
    const int asked = manager.imageDetails;
    stage->newImageActor();
    EXPECT_EQ(manager.imageDetails, asked + 1) << "a new image opens its details once";
    dynamic_cast<ImageActor*>(lastActor())->getFileName(file);
    // With a graphics folder set, the default file name gets the folder in front; without one it
    // was plain ball1.jpg.
    EXPECT_EQ(file, "images/ball1.jpg");

    stage->newMultiLineTextActor();
    auto* lines = dynamic_cast<MultiLineTextActor*>(lastActor());
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->getColour(), RGB(0, 0, 255));
    EXPECT_GT(lines->getLines().size(), 1u) << "the sample wrapped to the width";
}

// 25005 and 11862 reach the frame in the order sent, past the window between. 23002 and 24999 must
// not appear there.
TEST_F(StageWindow, TheEmptyStageMenusMainCommandsGoOnToTheFrame)
{
    command(25005);
    command(11862);
    command(23002);
    command(24999);
    EXPECT_EQ(frame->commands, (std::vector<UINT>{25005, 11862})) << "the core's own and unknown ids stay";
}

TEST_F(StageWindow, ACancelledWizardLeavesNoActor)
{
    // An actor that was there before the wizards shows that cancelling removes just what the
    // wizard added. It has to outlast all three rounds.
    RectangleActor* kept = place(10, 10);
    for (unsigned id : {StageCommands::NewButton, StageCommands::NewMenu, StageCommands::NewBanner}) {
        // The menu rebuilt on Cancel after a delete builds its description box, which goes too.
        dialogs.answer([id](DialogTester& t) {
            if (id == StageCommands::NewMenu)
                t.press(106);
            t.press(IDCANCEL);
        });
        command(id);
        // Stops the test on a wrong count, since the next line takes the first child.
        ASSERT_EQ(mainLayer()->children().size(), 1u) << id;
        EXPECT_EQ(mainLayer()->children()[0], kept);
        EXPECT_EQ(layerIcon()->children()->size(), 1u) << "nor an icon";
    }
}

class FakeChange : public Change {
public:
    // Does nothing, as the change serves merely to fill the history.
    std::int32_t undo() override { return 0; }
    std::int32_t redo() override { return 0; }
};

TEST_F(StageWindow, TheTextEffectWizardAnsweredOkKeepsTheBannerWithItsLettersAndAnEmptyHistory)
{
    // Without an entry recorded beforehand, canUndo would be false in any case and the last check
    // would show nothing about the wizard clearing the history.
    ChangeManager::instance()->record(std::make_unique<FakeChange>());
    dialogs.answer([](DialogTester& t) {
        EXPECT_EQ(t.text(101), "banner");
        t.setText(101, "Go");
        t.press(IDOK);
    });
    command(StageCommands::NewBanner);
    ASSERT_EQ(mainLayer()->children().size(), 1u);
    auto* banner = dynamic_cast<BannerActor*>(mainLayer()->children()[0]);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getText(), "Go");
    // The children are the banner's letters, built from the text typed into the dialog.
    EXPECT_FALSE(banner->children().empty());
    EXPECT_NE(findActorIcon(banner), nullptr);
    EXPECT_FALSE(ChangeManager::instance()->canUndo());
}

TEST_F(StageWindow, TheMenuAndButtonWizardsAnsweredOkKeepTheirMenusBuilt)
{
    // The menu wizard leaves two actors on the layer, the menu with six items and its description
    // box. The button wizard leaves one, which is also a MenuActor, with a single item.
    struct Case {
        unsigned command;
        int wizard;
        std::size_t actors, items;
    } cases[] = {{StageCommands::NewMenu, 14, 2, 6}, {StageCommands::NewButton, 33, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wizard);
        dialogs.answer([](DialogTester& t) { t.press(IDOK); });
        command(c.command);
        EXPECT_EQ(dialogs.runs().back().resourceId, c.wizard);
        ASSERT_EQ(mainLayer()->children().size(), c.actors) << "with a menu's description box";
        auto* menu = dynamic_cast<MenuActor*>(mainLayer()->children()[0]);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->children().size(), c.items);
        for (Actor* part : menu->children())
            EXPECT_NE(findActorIcon(part), nullptr) << "on the stage";
        // The list shrinks with each deletion, so the first child is taken until none is left. The
        // next case needs an empty layer for its count and for finding its menu at index 0.
        while (!mainLayer()->children().empty())
            mainLayer()->deleteChild(mainLayer()->children()[0]);
    }
}

TEST_F(StageWindow, AlignmentSetsTheSelectedTextActorOnly)
{
    auto* text = new TextActor("abc", 0, 10, 10, 60, 20);
    mainLayer()->appendChild(text);
    RectangleActor* shape = place(200, 10);
    // Cleared first so that the selection holds the text actor alone, whatever placing the actors
    // selected.
    core().selection().clear(nullptr);
    core().selection().select(findActorIcon(text), true);
    command(25072);
    EXPECT_EQ(text->alignment(), 1);
    command(25070);
    EXPECT_EQ(text->alignment(), -1);
    core().selection().clear(nullptr);
    core().selection().select(findActorIcon(shape), true);
    command(25071);
    // The rectangle is selected now, so the command finds no text actor and the alignment stays at
    // the -1 set before.
    EXPECT_EQ(text->alignment(), -1);
}

TEST_F(StageWindow, ArrowsGoToTheSlateAndLettersToTheFrame)
{
    RectangleActor* actor = place(100, 100);
    // With snapping off, the arrow's step is not pulled to a grid line and the distance can be
    // checked exactly.
    core().setSnap(false);
    core().selection().clear(nullptr);
    core().selection().select(findActorIcon(actor), true);
    stage->SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
    int x = 0, y = 0;
    actor->getPosition(x, y);
    SIZE grid;
    core().getGridSize(grid);
    // The step is read from the core, not written as a number, because the grid size can come from
    // a settings file.
    EXPECT_EQ(x, 100 + grid.cx);
    EXPECT_TRUE(frame->keys.empty());

    // The virtual key code of a letter equals its upper-case character, so 'N' can be sent as it
    // is.
    stage->SendMessage(WM_KEYDOWN, 'N', 1);
    EXPECT_EQ(frame->keys, std::vector<UINT>{'N'});
    actor->getPosition(x, y);
    EXPECT_EQ(x, 100 + grid.cx) << "a letter moves nothing";
    stage->SendMessage(WM_KEYDOWN, VK_SHIFT, 1);
    stage->SendMessage(WM_KEYDOWN, VK_TAB, 1);
    EXPECT_EQ(frame->keys.size(), 1u) << "Shift and Tab stay with the stage";
}

// Three saves in turn: without a path the host is asked for one, with a path the file is written
// and added to the recent files, and a failed write adds nothing.
TEST_F(StageWindow, SavingWritesUnderTheFileNameOrAsksForOne)
{
    EXPECT_FALSE(stage->saveDesign());
    EXPECT_EQ(host.savesAs, 1) << "untitled: save as";

    TempDir folder;
    host.path = folder.file("a.tvd");
    EXPECT_TRUE(stage->saveDesign());
    EXPECT_TRUE(fs::exists(host.path));
    ASSERT_EQ(host.recent.size(), 1u);
    EXPECT_EQ(host.path, manager.getFilePath());

    // The save above made a.tvd a regular file, so it cannot serve as a folder and the write fails
    // whatever rights the user has.
    const std::string unwritable = folder.file("a.tvd/b.tvd");
    host.path = unwritable;
    EXPECT_FALSE(stage->saveDesign());
    EXPECT_EQ(host.recent.size(), 1u) << "a failed save adds no recent file";
    // The path is kept after a failure.
    EXPECT_EQ(host.path, unwritable);
}

class PlayerArchives : public StageWindow {
protected:
    void SetUp() override
    {
        StageWindow::SetUp();
        host.program = program.path();
        // The archives belong beside the design, so this path decides which folder they are
        // compared with and copied to.
        host.path = design.file("show.tvd");
        // Each archive contains its own name, which lets a test tell a fresh copy from an old one
        // and one archive from another. The temporary stream closes at the end of the statement,
        // before the time is read.
        for (const char* name : names)
            std::ofstream(program.file(name)) << name;
        when = fs::last_write_time(program.file(names[0]));
    }
    void putTarget(const char* name, std::chrono::minutes older)
    {
        std::ofstream(design.file(name)) << "old";
        // Set after the stream has closed, because writing would move the file's time forward
        // again.
        fs::last_write_time(design.file(name), when - older);
    }
    // Reads the first line; a missing file gives an empty string and so matches neither "old" nor
    // an archive's name.
    std::string contentOf(const char* name)
    {
        std::ifstream in(design.file(name));
        std::string text;
        std::getline(in, text);
        return text;
    }

    // The first name is the one whose time decides whether the player is current; the tests age or
    // remove that one to bring up the question.
    static constexpr const char* names[] = {"tavu4main.cab", "tavu4rest.cab", "tavu4main.jar", "tavu4rest.jar"};
    TempDir program;
    TempDir design;
    fs::file_time_type when;
};

TEST_F(PlayerArchives, AnArchiveOfTheSameMinuteIsCurrent)
{
    putTarget(names[0], std::chrono::minutes(0));
    EXPECT_TRUE(stage->installPlayerArchives());
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_FALSE(fs::exists(design.file(names[1]))) << "the others are not looked at";
}

// One minute is enough to count as older. Yes copies all four archives, including the three that
// had no copy beside the design, and a second box reports success.
TEST_F(PlayerArchives, AnOlderArchiveIsReplacedByAllFourAfterYes)
{
    putTarget(names[0], std::chrono::minutes(1));
    boxes.answer(IDYES);
    EXPECT_TRUE(stage->installPlayerArchives());
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[0].utf8Caption(), "警告");
    EXPECT_EQ(boxes.calls()[0].type, UINT(MB_YESNO | MB_ICONQUESTION));
    EXPECT_NE(boxes.calls()[0].utf8Text().find("Tavu 工作室不能"), std::string::npos);
    EXPECT_EQ(boxes.calls()[1].utf8Caption(), "成功");
    for (const char* name : names)
        EXPECT_EQ(contentOf(name), name);

    // Emptied so that the check below counts boxes of the second run alone.
    boxes.clear();
    EXPECT_TRUE(stage->installPlayerArchives());
    EXPECT_TRUE(boxes.calls().empty()) << "the copies keep the program's times";
}

TEST_F(PlayerArchives, NoKeepsTheOldPlayer)
{
    putTarget(names[0], std::chrono::minutes(3));
    boxes.answer(IDNO);
    // True means that the caller may go on, not that something was copied; declining is no
    // failure.
    EXPECT_TRUE(stage->installPlayerArchives());
    EXPECT_EQ(contentOf(names[0]), "old");
    EXPECT_EQ(boxes.calls().size(), 1u);
}

// Three boxes follow one another: the question, the one naming the missing file and the closing
// report. OK on the second skips that file and goes on with the rest, Cancel stops and returns
// false.
TEST_F(PlayerArchives, AMissingArchiveIsNeverReportedAsSuccess)
{
    fs::remove(program.file(names[2]));
    boxes.answer(IDYES);
    boxes.answer(IDOK);
    EXPECT_TRUE(stage->installPlayerArchives()) << "skipped, not cancelled";
    ASSERT_EQ(boxes.calls().size(), 3u);
    EXPECT_NE(boxes.calls()[1].utf8Text().find("tavu4main.jar"), std::string::npos);
    EXPECT_EQ(boxes.calls()[2].utf8Caption(), "安装失败");
    EXPECT_EQ(contentOf(names[3]), names[3]) << "went on after OK";

    // The first run copied this archive, so it would now count as current and no question would
    // come. Removing it makes the second run ask again.
    fs::remove(design.file(names[0]));
    boxes.clear();
    boxes.answer(IDYES);
    boxes.answer(IDCANCEL);
    EXPECT_FALSE(stage->installPlayerArchives());
    EXPECT_EQ(boxes.calls().back().utf8Caption(), "安装失败");
}

TEST_F(PlayerArchives, AnUnreadableTimeIsNotCurrent)
{
    // The copy gets its matching time while the program's archive still exists, and that archive
    // is removed afterwards. With no time to compare against, the question is asked, though the
    // copy would have counted as current before.
    putTarget(names[0], std::chrono::minutes(0));
    fs::remove(program.file(names[0]));
    boxes.answer(IDNO);
    EXPECT_TRUE(stage->installPlayerArchives());
    EXPECT_EQ(boxes.calls().size(), 1u) << "asked";
}

} // namespace
