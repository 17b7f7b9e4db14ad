/*
 * Drives the application's frame with commands, menu picks, keys and mouse clicks and checks who
 * answered. The fixture starts the application with recording panes instead of the real sequencer
 * and stage, so a command sent to the frame leaves its id or a count in the pane that took it.
 * Commands that end in a message box, a dialog, the clipboard or a mode are checked there instead.
 * The pane maker has to be set before the application starts, and the change history, which
 * outlives a single application, is emptied before and after each test.
 */
#include "AppTestSupport.h"
#include "MenuItems.h"

#include "app/StudioProductionManager.h"
#include "app/windows/CommandPanes.h"
#include "RoutingTestSupport.h"
#include "app/windows/KrButtonGadget.h"
#include "app/windows/TavuSplitter.h"
#include "model/actors/RectangleActor.h"
#include "model/actors/TextActor.h"
#include "model/scripts/ScriptGroup.h"
#include "model/scripts/ScriptTable.h"
#include "model/tree/GroupActor.h"
#include "model/tree/Layer.h"
#include "platform/gdi/Dc.h"
#include "platform/owl/Dialog.h"
#include "platform/owl/Scroller.h"
#include "sequencer/icons/ScriptIcon.h"
#include "sequencer/icons/ScriptIconFactory.h"
#include "sequencer/window/ScriptView.h"
#include "sequencer/window/SequencerWindow.h"
#include "slate/core/WindowServices.h"
#include "stage/core/StageSlateCore.h"
#include "stage/icons/ActorIcon.h"
#include "stage/icons/NodeEditIcon.h"
#include "model/actors/NodeShapeActor.h"
#include "model/tree/Scene.h"
#include "framework/undo/Change.h"
#include "framework/undo/ChangeManager.h"
#include "platform/owl/Dialog.h"
#include "platform/owl/GadgetWindow.h"
#include "platform/shell/Shell.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/Clipboard.h"
#include "platform/win32/Menu.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/SysColors.h"
#include "platform/window/InputSimulation.h"
#include "platform/window/Resources.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowPeer.h"
#include "slate/core/KrSlateCore.h"
#include "slate/host/KrOwlSlate.h"
#include "slate/icons/Icon.h"

#include <functional>
#include <map>
#include <set>

namespace {

using namespace routing;


// --- panes that record what reaches them

const std::set<UINT> sequencerCommands = {3330,  3331,  3332,  3333,  3334,  3335,  20000, 20001, 20002,
                                          20003, 20004, 20005, 11855, 11856, 11857, 11859, 2003};

// Routed commands all end in onCommand, which receives the id and appends it, so a test sees both
// which command came and how often. Target choices are counted apart because they arrive as a
// direct call of selectTargetActor, not through the response table.
class RecordingSequencer : public TWindow, public SequencerPane {
public:
    RecordingSequencer()
        : TWindow(nullptr)
    {
    }
    TWindow& paneWindow() override { return *this; }
    void selectTargetActor() override { ++targetChoices; }
    void onCommand(UINT id) { commands.push_back(id); }

    std::vector<UINT> commands;
    int targetChoices = 0;

    DECLARE_RESPONSE_TABLE(RecordingSequencer);
};

// These rows cover the same ids as sequencerCommands, and the two must stay in step: an id in the
// set without a row here would record nothing and fail the sweep over all commands. 11858 is left
// out between 11857 and 11859 because it is the stage's ungroup command.
DEFINE_RESPONSE_TABLE1(RecordingSequencer, TWindow)
EV_COMMAND_AND_ID_RANGE(3330, 3335, onCommand),
EV_COMMAND_AND_ID_RANGE(20000, 20005, onCommand),
EV_COMMAND_AND_ID_RANGE(11855, 11857, onCommand),
EV_COMMAND_AND_ID(11859, onCommand),
EV_COMMAND_AND_ID(2003, onCommand),
END_RESPONSE_TABLE;

// Undo and redo are counted and then passed on to the real core, because the tests also need the
// history to move: after an undo the redo item must become enabled. Delete and the grid options
// are only counted, so nothing is removed and no dialog opens.
class CountingCore : public KrSlateCore {
public:
    int undo() override
    {
        ++undos;
        return KrSlateCore::undo();
    }
    int redo() override
    {
        ++redos;
        return KrSlateCore::redo();
    }
    void deleteSelection() override { ++deletes; }
    void gridOptions() override { ++gridDialogs; }
    int undos = 0, redos = 0, deletes = 0, gridDialogs = 0;
};

// A slate stage whose own table takes 3330 only: everything else goes on to the
// application, which calls the operations below.
class RecordingStage : public KrOwlSlate, public StagePane {
public:
    explicit RecordingStage(const char* title)
        : KrOwlSlate(nullptr, new CountingCore, title, true)
    {
    }
    // The application holds a plain pointer to its stage window, so a dying stage clears it, but
    // only if it still points here. The cast gives null when there is no current application or it
    // is another kind, and then nothing is done.
    ~RecordingStage() override
    {
        if (auto* app = dynamic_cast<tavuApp*>(TApplication::Current()); app && app->getStageWindow() == this)
            app->setStageWindow(nullptr);
    }
    TWindow& paneWindow() override { return *this; }
    bool CanClose() override { return true; }

    // Each of these operations records the id of the command that should lead to it. The sweep
    // compares the last record with the id it sent, so an application that calls the wrong
    // operation is found out.
    void newTextActor() override { calls.push_back(25000); }
    void newMultiLineTextActor() override { calls.push_back(25001); }
    void newRectangleActor() override { calls.push_back(25005); }
    void newEllipseActor() override { calls.push_back(25006); }
    void newHorizontalLineActor() override { calls.push_back(25007); }
    void newVerticalLineActor() override { calls.push_back(25008); }
    void newClosedShapeActor() override { calls.push_back(11866); }
    void newOpenShapeActor() override { calls.push_back(11867); }
    void newBannerActor() override { calls.push_back(11872); }
    void newMenuActor() override { calls.push_back(11871); }
    void newButtonActor() override { calls.push_back(11873); }
    void newImageActor() override { calls.push_back(25002); }
    void newImageCycleActor() override { calls.push_back(25003); }
    void newAudioActor() override { calls.push_back(11861); }
    // The alignment is an offset from 25071: -1 records 25070, 0 records 25071 and 1 records
    // 25072. The application must pass exactly these values for the recorded id to match the one
    // sent.
    void setTextAlignment(int alignment) override { calls.push_back(UINT(25071 + alignment)); }
    void cutActors() override { calls.push_back(24322); }
    void copyActors() override { calls.push_back(24323); }
    void pasteActors() override { calls.push_back(24324); }
    void bringToTop() override { calls.push_back(25501); }
    void sendToBottom() override { calls.push_back(25500); }
    void moveUpOne() override { calls.push_back(11865); }
    void moveDownOne() override { calls.push_back(11864); }
    void groupActors() override { calls.push_back(11852); }
    void ungroupActor() override { calls.push_back(11858); }
    // Reached through this window's own table, not through a StagePane operation, and so counted
    // apart from calls.
    void play() { ++plays; }

    // The cast is unchecked. It holds because the constructor hands KrOwlSlate a CountingCore;
    // giving the stage another kind of core would break it.
    CountingCore& core() { return static_cast<CountingCore&>(*getCore()); }
    std::vector<UINT> calls;
    int plays = 0;

    DECLARE_RESPONSE_TABLE(RecordingStage);
};

// The base named here is TWindow, not KrOwlSlate, so the search for a row passes over any that
// KrOwlSlate may have.
DEFINE_RESPONSE_TABLE1(RecordingStage, TWindow)
EV_COMMAND(3330, play),
END_RESPONSE_TABLE;

// Keeps a pointer to each pane it makes so that the tests can read the records. It never deletes
// them, and the pointers are of use only while the windows live.
struct RecordingPanes : TavuSplitter::PaneMaker {
    TWindow* makeSequencerPane() override { return sequencer = new RecordingSequencer; }
    TWindow* makeStagePane(const char* title) override { return stage = new RecordingStage(title); }
    RecordingSequencer* sequencer = nullptr;
    RecordingStage* stage = nullptr;
};

class CommandRoutingTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ChangeManager::discardHistory();
        // Must come before start(), which builds the main window and asks the maker for its panes.
        // Set later, both pointers in panes would still be null when the tests use them.
        TavuSplitter::setPaneMaker(&panes);
        app = start();
        frame = app->GetMainWindow();
        ASSERT_TRUE(frame && frame->IsWindow());
    }
    void TearDown() override
    {
        // The application goes first, while its settings folder still exists; the base class
        // removes that folder last. The splitter's static pointer is then cleared, since panes
        // dies with this fixture.
        app.reset();
        TavuSplitter::setPaneMaker(nullptr);
        ChangeManager::discardHistory();
        AppTest::TearDown();
    }

    TDecoratedFrame& decorated() { return dynamic_cast<TDecoratedFrame&>(*frame); }
    // SendMessage returns after the command has been handled, so a direct call can be checked on
    // the next line. The zero high word and zero last argument mark it as a menu command, not a
    // control's notification.
    void command(UINT id) { frame->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), 0), 0); }
    // Asks the frame for the command's state without running it: the handlers on the route write
    // their answer into the state object.
    bool enabled(UINT id)
    {
        TCommandState state(id, frame->GetHandle());
        frame->UpdateCommand(state);
        return state.enabled;
    }
    // Finds a bar by its window text and gives null for an unknown caption. The tests use
    // "Toolbar" and "Sequencer" and go on with the result directly.
    TDockableControlBar* bar(const char* caption)
    {
        for (TDockableControlBar* b : app->getHarbor()->Bars())
            if (b->GetWindowText() == caption)
                return b;
        return nullptr;
    }

    // Declared before app and so destroyed after it, which keeps the maker alive longer than the
    // application that uses it.
    RecordingPanes panes;
    std::unique_ptr<tavuApp> app;
    TFrameWindow* frame = nullptr;
};

// The publishing jobs: on the new, empty design an export or preview refuses with its
// box; a copy puts the embedding HTML on the clipboard.
const std::set<UINT> publishRuns = {11869, 11906, 11876, 11875, 11860};
const std::set<UINT> publishCopies = {11878, 11879};

// The recording stage has operations for these three ids, so an unchanged call record proves that
// the question about saving stopped them before the stage.
const std::set<UINT> mediaActors = {25002, 25003, 11861};
// Production properties: guarded as the media actors are.
constexpr UINT productionProperties = 11862;
// Help and web pages: each opens a page (or says why not), their own tests follow what.
const std::set<UINT> helpCommands = {2001, 11874, 11847, 11877, 12304, 12309, 12313, 12317, 11854};

// The ids come from the menu, the accelerators and the bar buttons themselves, not from a list
// kept by hand. A newly added item is thus tested without a change here, and if nothing handles
// it, it fails in the last branch.
TEST_F(CommandRoutingTest, EveryCommandOfTheMenuBarsAndKeysReachesItsHandlerOrStaysDisabled)
{
    // The set drops ids that occur in several places and yields them in ascending order. State
    // carries over from one command to the next, so this order matters: undo (24321) runs before
    // redo (24329) and leaves it a step.
    std::set<UINT> ids;
    collectIds(*findMenuResource(100), ids);
    for (const ACCEL& accel : *findAcceleratorResource(100))
        ids.insert(accel.cmd);
    for (const char* caption : {"Toolbar", "Sequencer"})
        for (TGadget* gadget : bar(caption)->Gadgets())
            if (dynamic_cast<TButtonGadget*>(gadget))
                ids.insert(UINT(gadget->GetId()));
    ids.erase(24310); // exit: the close question, elsewhere

    MessageBoxRecorder boxes;
    DialogDriver dialogs;
    StudioProductionManager* manager = app->getProductionManager();
    // Gives the undo command a step to take back; the history is empty after SetUp.
    ChangeManager::instance()->record(std::make_unique<Moved>());
    for (UINT id : ids) {
        SCOPED_TRACE(id);
        if (laterCommands.count(id)) {
            EXPECT_FALSE(enabled(id));
            continue;
        }
        // Only the state is checked for these; the command isn't sent.
        if (documentCommands.count(id)) {
            EXPECT_TRUE(enabled(id));
            continue;
        }
        // The recorders run on through the whole sweep, so the checks compare with the numbers
        // before the command. After three recorded stage calls, for example, the next stage
        // command must make it four.
        const auto sequencerBefore = panes.sequencer->commands.size();
        const auto stageBefore = panes.stage->calls.size();
        const int undos = panes.stage->core().undos, redos = panes.stage->core().redos;
        const int deletes = panes.stage->core().deletes, grids = panes.stage->core().gridDialogs;
        const int targets = panes.sequencer->targetChoices;
        const bool nodeEdit = manager->isNodeEditMode();
        boxes.clear();
        // The answer has to be ready beforehand, because the box opens and closes while the
        // command is being sent.
        if (mediaActors.count(id) || id == productionProperties)
            boxes.answer(IDNO);
        if (publishCopies.count(id))
            useInProcessClipboard();
        if (id == 25600 || id == 24322 || id == 24323) {
            EXPECT_FALSE(enabled(id)); // the core offers no grid yet; nothing is selected
        } else if (id != 24321 && id != 24329 && id != 24325) {
            // Undo and redo (24321, 24329) are left out because their state hangs on the history,
            // which has its own test. They and 24325 are still sent below.
            EXPECT_TRUE(enabled(id));
        }
        // A new opener for each round, just as boxes is cleared for each, so the help branch can
        // count from zero: one page and no box, or no page and one box.
        FakeOpener opener;
        command(id);
        if (helpCommands.count(id)) {
            EXPECT_EQ(opener.calls().size() + boxes.calls().size(), 1u);
            if (id == 11847) // the tutorial's design goes: the commands after it meet a new one
                app->newFile();
        } else if (id == 2009) {
            ASSERT_TRUE(app->getSplash());
            // Closing the splash posts a message. It is pumped here so that the splash is finished
            // with before the next command is sent.
            app->getSplash()->CloseWindow(0);
            PumpWaitingMessages();
        } else if (sequencerCommands.count(id)) {
            // An assertion, not an expectation, because back() on the next line needs an element.
            // One more than before also proves that the command wasn't delivered twice.
            ASSERT_EQ(panes.sequencer->commands.size(), sequencerBefore + 1);
            EXPECT_EQ(panes.sequencer->commands.back(), id);
        } else if (id == 24321 || id == 24329) {
            // The sum serves both ids: with one undo and no redo so far, a redo must bring it to
            // two.
            EXPECT_EQ(panes.stage->core().undos + panes.stage->core().redos, undos + redos + 1);
        } else if (id == 24325) {
            EXPECT_EQ(panes.stage->core().deletes, deletes + 1);
        } else if (id == 25600) {
            EXPECT_EQ(panes.stage->core().gridDialogs, grids + 1);
        } else if (mediaActors.count(id) || id == productionProperties) {
            // Untitled: the guard asks to save first; No adds nothing.
            ASSERT_EQ(boxes.calls().size(), 1u);
            EXPECT_EQ(boxes.calls()[0].utf8Caption(), utf8Text(u8"先保存作品"));
            EXPECT_EQ(panes.stage->calls.size(), stageBefore);
        } else if (publishRuns.count(id)) {
            ASSERT_EQ(boxes.calls().size(), 1u);
            EXPECT_EQ(boxes.calls()[0].utf8Caption(), utf8Text(u8"空的设计"));
            EXPECT_EQ(panes.stage->calls.size(), stageBefore);
        } else if (publishCopies.count(id)) {
            EXPECT_TRUE(boxes.calls().empty());
            EXPECT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormat("HTML Format")));
        } else if (id == 11849) {
            ASSERT_FALSE(dialogs.runs().empty());
            // The dialog record isn't cleared between rounds, so the last run is the one that
            // belongs to this command.
            EXPECT_EQ(dialogs.runs().back().resourceId, 2) << "the scene dialog";
        } else if (id == 11850) {
            EXPECT_EQ(panes.sequencer->targetChoices, targets + 1);
        } else if (id == 11851) {
            ASSERT_EQ(boxes.calls().size(), 1u);
            EXPECT_EQ(boxes.calls()[0].utf8Caption(), utf8Text(u8"对象属性"));
        } else if (id == 11810) {
            EXPECT_NE(manager->isNodeEditMode(), nodeEdit);
        } else if (id >= 11842 && id <= 11844) {
            EXPECT_TRUE(frame->IsMenuItemChecked(id));
        } else {
            // What no branch above has claimed must be a stage operation that records its own id.
            // A command without a handler ends here with an unchanged count.
            ASSERT_EQ(panes.stage->calls.size(), stageBefore + 1) << "no stage operation";
            EXPECT_EQ(panes.stage->calls.back(), id);
        }
    }
}

TEST_F(CommandRoutingTest, EveryMenuItemWithAHintShowsItInTheStatusBar)
{
    std::set<UINT> ids;
    collectIds(*findMenuResource(100), ids);
    TStatusBar* statusBar = app->getStatusBar();
    int shown = 0;
    for (UINT id : ids) {
        SCOPED_TRACE(id);
        // A marker that no hint matches. Without it, a bar that ignored the hover could pass for
        // an item whose hint is empty.
        statusBar->SetText("x");
        frame->menuHover(id);
        // The hint is the string resource with the item's own id. An item without one must empty
        // the bar, as loadString then gives an empty string.
        EXPECT_EQ(statusBar->GetText(), loadString(int(id)));
        shown += !statusBar->GetText().empty();
    }
    // The loop compares the bar with the resources only, so one known text is checked here as
    // well.
    EXPECT_EQ(loadString(24331), gbText(u8"创建一个新作品"));
    for (UINT silent : {3330u, 3335u, 11855u, 11859u})
        EXPECT_EQ(loadString(int(silent)), "") << silent;
    // With no string resources at all, the loop would compare empty with empty and pass. This
    // count rules that out.
    EXPECT_GT(shown, 50);
}

// The recording stage has a row for 3330 too, so zero plays proves that the sequencer is asked
// first and keeps the command.
TEST_F(CommandRoutingTest, ASequencerCommandNeverReachesTheStageOrTheApplication)
{
    command(3330);
    EXPECT_EQ(panes.sequencer->commands, std::vector<UINT>{3330});
    EXPECT_EQ(panes.stage->plays, 0);

    // Without a sequencer row the stage takes it.
    panes.sequencer->commands.clear();
    TavuSplitter* splitter = app->getSplitter();
    splitter->RemovePane(splitter->getSequencerPane());
    command(3330);
    EXPECT_EQ(panes.stage->plays, 1);
}

TEST_F(CommandRoutingTest, UndoAndRedoItemsNameTheStepAndEnableWithIt)
{
    const std::string edit = gbText(u8"编辑(&E)");
    // Item texts and states are brought up to date when the popup opens, so the popup is updated
    // again after each change of the history.
    ASSERT_TRUE(frame->UpdateMenuPopup(edit.c_str()));
    // The space before the tab stays when there is no step to name. With a step, its name stands
    // between the space and the tab.
    EXPECT_EQ(frame->GetMenuItemText(24321), gbText(u8"撤消") + " \tCtrl-Z");
    EXPECT_FALSE(frame->IsMenuItemEnabled(24321));
    EXPECT_EQ(frame->GetMenuItemText(24329), gbText(u8"重做") + " \tCtrl-Y");
    EXPECT_FALSE(frame->IsMenuItemEnabled(24329));

    ChangeManager::instance()->record(std::make_unique<Moved>());
    ASSERT_TRUE(frame->UpdateMenuPopup(edit.c_str()));
    EXPECT_EQ(frame->GetMenuItemText(24321), gbText(u8"撤消") + " " + gbText(u8"移动") + "\tCtrl-Z");
    EXPECT_TRUE(frame->IsMenuItemEnabled(24321));

    frame->ChooseMenuItem(24321);
    // The choice reaches the frame through the message queue, so the undo count is right only
    // after pumping.
    PumpWaitingMessages();
    EXPECT_EQ(panes.stage->core().undos, 1);
    ASSERT_TRUE(frame->UpdateMenuPopup(edit.c_str()));
    EXPECT_EQ(frame->GetMenuItemText(24329), gbText(u8"重做") + " " + gbText(u8"移动") + "\tCtrl-Y");
    EXPECT_TRUE(frame->IsMenuItemEnabled(24329));
    // One change was recorded, so after one undo nothing is left to take back.
    EXPECT_FALSE(frame->IsMenuItemEnabled(24321));
}

TEST_F(CommandRoutingTest, APopupMenusChoiceAnswersItsOwnerNotTheFrame)
{
    PopupMenuRecorder popups;
    // Chosen in advance, because TrackPopupMenu doesn't return until the menu is done.
    popups.choose(25005);
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 25005, "rectangle");
    TrackPopupMenu(menu, TPM_LEFTALIGN, 10, 10, 0, panes.stage->GetHandle(), nullptr);
    DestroyMenu(menu);
    // Gives a posted command the time to arrive, so that the empty record below means it was
    // ignored and not merely late. The same id sent to the frame then does reach the stage, by way
    // of the application.
    PumpWaitingMessages();
    EXPECT_TRUE(panes.stage->calls.empty()) << "the stage's own table has no row for it";
    command(25005);
    EXPECT_EQ(panes.stage->calls, std::vector<UINT>{25005});
}

TEST_F(CommandRoutingTest, WaypointOutlineItemsCarryOneCheckMark)
{
    for (UINT id : {11842u, 11843u, 11844u})
        EXPECT_FALSE(frame->IsMenuItemChecked(id));
    // The three act as radio items: each choice must set its own mark and clear the one before.
    // After 11843, for example, the states of 11842, 11843 and 11844 must be false, true, false.
    for (UINT chosen : {11843u, 11844u, 11842u}) {
        command(chosen);
        for (UINT id : {11842u, 11843u, 11844u})
            EXPECT_EQ(frame->IsMenuItemChecked(id), id == chosen) << chosen << " " << id;
    }
}

TEST_F(CommandRoutingTest, ToolTipsAreTheMenuTextsWithoutMnemonicShortcutAndDots)
{
    TDockableControlBar* toolbar = bar("Toolbar");
    TDockableControlBar* sequencerBar = bar("Sequencer");
    // Asks for the tip at a point two pixels inside the gadget's corner. A missing gadget gives a
    // text that matches no expected tip, so the test fails readably instead of reading through
    // null.
    const auto tipOf = [](TDockableControlBar* b, int id) {
        const TGadget* gadget = b->GadgetWithId(id);
        return gadget ? b->TipTextAt(TPoint(gadget->GetBounds().left + 2, gadget->GetBounds().top + 2))
                      : std::string("no gadget");
    };
    EXPECT_EQ(tipOf(toolbar, 24332), gbText(u8"打开(O)"));
    EXPECT_EQ(tipOf(toolbar, 24331), gbText(u8"新建(N)"));
    EXPECT_EQ(tipOf(toolbar, 25006), gbText(u8"新建椭圆、弓形或饼图(E)"));
    EXPECT_EQ(tipOf(sequencerBar, 3330), gbText(u8"播放(P)"));
    for (int id : {25070, 25071, 25072})
        EXPECT_EQ(tipOf(sequencerBar, id), "") << id;
    // A long item is cut at 50 bytes.
    const std::string tip = tipOf(toolbar, 11869);
    EXPECT_EQ(tip, gbText(u8"输出到 Flash（.swf）(F)"));
    // A Chinese character takes two bytes in GB2312. The 14 wide characters here, brackets
    // included, make 28 bytes and the 22 narrow ones make 50 in all, so the cut falls right after
    // the opening bracket of the mnemonic.
    EXPECT_EQ(decorated().GetTooltipText(11879), gbText(u8"复制嵌入 Tavu Java 影片（.tvp）的 HTML 到一个页面("));
}

TEST_F(CommandRoutingTest, TheStageHasTheFocusAfterAMenuCloses)
{
    TWindow* sceneManager = app->getSplitter()->getSceneManagerPane();
    SetFocus(sceneManager->GetHandle());
    // Makes sure the focus really was elsewhere; otherwise the last check would hold without any
    // move.
    ASSERT_EQ(GetFocus(), sceneManager->GetHandle());
    ASSERT_TRUE(frame->UpdateMenuPopup(gbText(u8"查看(&V)").c_str()));
    EXPECT_EQ(GetFocus(), panes.stage->GetHandle());
}

TEST_F(CommandRoutingTest, ControlZActsInBothLowerPanes)
{
    // One step for each pane. Two undos and an empty undo side at the end mean that each key press
    // took back exactly one.
    ChangeManager::instance()->record(std::make_unique<Moved>());
    ChangeManager::instance()->record(std::make_unique<Moved>());
    TWindow* sceneManager = app->getSplitter()->getSceneManagerPane();
    for (TWindow* pane : {sceneManager, static_cast<TWindow*>(panes.stage)}) {
        SetFocus(pane->GetHandle());
        // "\x1a" is the control character that Ctrl and Z produce together, passed along with the
        // key code as its text.
        simulateKey(pane->GetHandle(), 'Z', MK_CONTROL, "\x1a");
        PumpWaitingMessages();
    }
    EXPECT_EQ(panes.stage->core().undos, 2);
    EXPECT_FALSE(ChangeManager::instance()->canUndo());
}

TEST_F(CommandRoutingTest, TheNodeEditButtonFollowsTheMode)
{
    StudioProductionManager* manager = app->getProductionManager();
    KrButtonGadget* button = app->getNodeEditButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetGadgetWindow(), bar("Toolbar"));
    EXPECT_TRUE(manager->isNodeEditMode());
    EXPECT_EQ(button->GetButtonState(), TButtonGadget::Down);

    ASSERT_TRUE(frame->ChooseMenuItem(11810));
    PumpWaitingMessages();
    EXPECT_FALSE(manager->isNodeEditMode());
    EXPECT_EQ(button->GetButtonState(), TButtonGadget::Up);

    // A click on the button (enabled by the idle pass) toggles the mode back.
    app->IdleAction(0);
    // The buttons stay disabled until the first idle pass, and a disabled button would not answer
    // the click.
    ASSERT_TRUE(button->GetEnabled());
    TGadgetWindow* toolbar = button->GetGadgetWindow();
    const TRect r = button->GetBounds();
    simulateMouse(toolbar->GetHandle(), WM_LBUTTONDOWN, r.left + 4, r.top + 4);
    simulateMouse(toolbar->GetHandle(), WM_LBUTTONUP, r.left + 4, r.top + 4);
    PumpWaitingMessages();
    EXPECT_TRUE(manager->isNodeEditMode());
    EXPECT_EQ(button->GetButtonState(), TButtonGadget::Down);

    // Set directly, without any command, to show that the button follows the manager's mode and
    // not the menu item.
    manager->setNodeEditMode(false);
    EXPECT_EQ(button->GetButtonState(), TButtonGadget::Up);

    // A node handle's "节点编辑模式" switches it through the manager as well.
    NodeShapeActor shape(0, 10, 10, 40, 40, false);
    // The test owns this icon. The shape is declared before it and so outlives it, as the icon was
    // made from the shape's address.
    std::unique_ptr<Icon> shapeIcon(manager->getStageCore()->createShapeIcon(&shape, true));
    ASSERT_NE(shapeIcon, nullptr);
    // Looks the handle up anew at each use, so nothing here relies on the group keeping the same
    // children through a change of mode.
    auto nodeHandle = [&] { return dynamic_cast<NodeEditIcon*>((*dynamic_cast<IconGroup*>(shapeIcon.get())->children())[0]); };
    ASSERT_NE(nodeHandle(), nullptr);
    nodeHandle()->onCommand(manager->getStageCore(), NodeCommands::EditMode);
    EXPECT_TRUE(manager->isNodeEditMode());
    EXPECT_EQ(button->GetButtonState(), TButtonGadget::Down);
    nodeHandle()->onCommand(manager->getStageCore(), NodeCommands::EditMode);
    EXPECT_FALSE(manager->isNodeEditMode());
    EXPECT_EQ(button->GetButtonState(), TButtonGadget::Up);
}

TEST_F(CommandRoutingTest, TheIdlePassEnablesTheButtonsOnceAndAsksForNoMore)
{
    TDockableControlBar* toolbar = bar("Toolbar");
    auto* rectangle = dynamic_cast<TButtonGadget*>(toolbar->GadgetWithId(25005));
    auto* cut = dynamic_cast<TButtonGadget*>(toolbar->GadgetWithId(24322));
    ASSERT_TRUE(rectangle && cut);
    EXPECT_FALSE(rectangle->GetEnabled()); // until the first pass
    // False means that no further idle time is wanted. Returning true would keep the idle loop
    // running with nothing left to do.
    EXPECT_FALSE(app->IdleAction(0));
    EXPECT_TRUE(rectangle->GetEnabled());
    EXPECT_FALSE(cut->GetEnabled()) << "nothing selected";
    EXPECT_FALSE(app->IdleAction(1));
}

TEST_F(CommandRoutingTest, EveryBarButtonHasItsOwnGlyph)
{
    for (const char* caption : {"Toolbar", "Sequencer"})
        for (TGadget* gadget : bar(caption)->Gadgets())
            if (auto* button = dynamic_cast<TButtonGadget*>(gadget)) {
                // The glyph has the same number as the command, so a new button needs a bitmap
                // resource under its own id.
                EXPECT_EQ(button->GetGlyphId(), button->GetId());
                EXPECT_NE(findImageResource(ResourceType::Bitmap, button->GetId()), nullptr) << button->GetId();
            }
}

// Pixels of a button's edge: the top-left and bottom-right corners' colours.
struct Edge {
    // Colours as 0xRRGGBB, with the alpha byte masked off so that they compare with plain values
    // such as white.
    QRgb topLeft, bottomRight;
};

Edge edgeOf(TGadgetWindow& window, const TGadget& gadget)
{
    // Paints what is still pending first; otherwise the pixels could show the button's former
    // state.
    window.UpdateWindow();
    const QImage* image = windowSurface(window.GetHandle());
    const TRect r = gadget.GetBounds();
    // Samples both sides three pixels below the top, clear of the corners. The right bound is
    // exclusive: a gadget from 10 to 34 with its top at 2 is read at (10, 5) and (33, 5).
    return {image->pixel(r.left, r.top + 3) & 0xFFFFFF, image->pixel(r.right - 1, r.top + 3) & 0xFFFFFF};
}

TEST_F(CommandRoutingTest, FlatButtonsShowABevelOnlyWhenHotAndEnabledOrPressed)
{
    TDockableControlBar* toolbar = bar("Toolbar");
    auto* rectangle = dynamic_cast<KrButtonGadget*>(toolbar->GadgetWithId(25005));
    auto* cut = dynamic_cast<KrButtonGadget*>(toolbar->GadgetWithId(24322));
    app->IdleAction(0);
    const QRgb face = GetSysColor(COLOR_BTNFACE), white = 0xFFFFFF;
    // GetSysColor keeps red in the low byte, QRgb keeps blue there, so the parts are taken out and
    // packed again: 0x804020 becomes 0x204080.
    const QRgb faceRgb = qRgb(GetRValue(face), GetGValue(face), GetBValue(face)) & 0xFFFFFF;
    const QRgb shadowColour = GetSysColor(COLOR_BTNSHADOW);
    const QRgb shadow = qRgb(GetRValue(shadowColour), GetGValue(shadowColour), GetBValue(shadowColour)) & 0xFFFFFF;

    const auto hover = [&](const TGadget& g) {
        simulateMouse(toolbar->GetHandle(), WM_MOUSEMOVE, g.GetBounds().left + 4, g.GetBounds().top + 4);
    };
    Edge cold = edgeOf(*toolbar, *rectangle);
    EXPECT_EQ(cold.topLeft, faceRgb);
    EXPECT_EQ(cold.bottomRight, faceRgb);

    hover(*cut); // disabled under the mouse: flat
    EXPECT_FALSE(cut->GetEnabled());
    Edge disabledHot = edgeOf(*toolbar, *cut);
    EXPECT_EQ(disabledHot.topLeft, faceRgb);
    EXPECT_EQ(disabledHot.bottomRight, faceRgb);

    // Moving to another button must also take the hot state from the one left behind.
    hover(*rectangle);
    EXPECT_TRUE(rectangle->isHot());
    EXPECT_FALSE(cut->isHot());
    Edge raised = edgeOf(*toolbar, *rectangle);
    EXPECT_EQ(raised.topLeft, white);
    EXPECT_EQ(raised.bottomRight, shadow);

    const TRect r = rectangle->GetBounds();
    simulateMouse(toolbar->GetHandle(), WM_LBUTTONDOWN, r.left + 4, r.top + 4);
    // Pressing swaps the two colours: shadow on the left and white on the right, where the raised
    // button had white and then shadow.
    Edge sunken = edgeOf(*toolbar, *rectangle);
    EXPECT_EQ(sunken.topLeft, shadow);
    EXPECT_EQ(sunken.bottomRight, white);
    simulateMouse(toolbar->GetHandle(), WM_LBUTTONUP, r.left + 4, r.top + 4, MK_LBUTTON);
    PumpWaitingMessages();
    EXPECT_EQ(panes.stage->calls, std::vector<UINT>{25005});

    // Sent by hand, since simulated moves inside the bar never tell it that the mouse has left.
    toolbar->SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(rectangle->isHot());
    EXPECT_EQ(edgeOf(*toolbar, *rectangle).topLeft, faceRgb);

    // The node-edit button is down: sunken without the mouse.
    Edge down = edgeOf(*toolbar, *app->getNodeEditButton());
    // Node-edit mode is on after the start, which holds this button down.
    EXPECT_EQ(down.topLeft, shadow);
}

TEST_F(CommandRoutingTest, PublishingCommandsReachTheirJobsFromTheMenuAndTheBar)
{
    MessageBoxRecorder boxes;
    // Has to come before the copy, so that the HTML goes to the clipboard that is then asked for
    // the format.
    useInProcessClipboard();
    ASSERT_TRUE(frame->ChooseMenuItem(11879));
    PumpWaitingMessages();
    EXPECT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormat("HTML Format")));
    EXPECT_TRUE(boxes.calls().empty());

    ASSERT_TRUE(frame->ChooseMenuItem(11875));
    PumpWaitingMessages();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].utf8Caption(), utf8Text(u8"空的设计"));
    // The publishing commands share this caption, so only the format named in the text proves that
    // the right job was reached.
    EXPECT_NE(boxes.calls()[0].utf8Text().find(utf8Text(u8"输出到 Tavu 演示格式（.tvp）")), std::string::npos);

    app->IdleAction(0);
    auto* flash = dynamic_cast<TButtonGadget*>(bar("Toolbar")->GadgetWithId(11869));
    ASSERT_TRUE(flash && flash->GetEnabled());
    const TRect r = flash->GetBounds();
    simulateMouse(bar("Toolbar")->GetHandle(), WM_LBUTTONDOWN, r.left + 4, r.top + 4);
    simulateMouse(bar("Toolbar")->GetHandle(), WM_LBUTTONUP, r.left + 4, r.top + 4);
    PumpWaitingMessages();
    // The recorder isn't cleared in this test, so the second refusal is number two and stands at
    // index 1.
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_NE(boxes.calls()[1].utf8Text().find(utf8Text(u8"输出到 Flash 格式（.swf）")), std::string::npos);
}

TEST_F(CommandRoutingTest, TheStatusBarShowsMessagesAndHasItsGadgets)
{
    TStatusBar* statusBar = app->getStatusBar();
    ASSERT_NE(statusBar, nullptr);
    EXPECT_EQ(decorated().locationOf(*statusBar), TDecoratedFrame::Bottom);
    for (auto mode : {TStatusBar::CapsLock, TStatusBar::NumLock, TStatusBar::ScrollLock})
        EXPECT_NE(statusBar->IndicatorGadget(mode), nullptr);
    EXPECT_EQ(statusBar->Gadgets().back(), app->getStatusTextGadget());
    // The manager knows no gadget here: a text given to it must come out in the status bar
    // unchanged.
    app->getProductionManager()->showStatusText(gbText(u8"矩形 1"));
    EXPECT_EQ(statusBar->GetText(), gbText(u8"矩形 1"));
}

TEST_F(CommandRoutingTest, CutAndCopyEnableWithTheStagesSelectionAndPasteAlways)
{
    KrSlateCore& core = panes.stage->core();
    auto* icon = new Icon(&core, RECT{0, 0, 10, 10}, nullptr);
    core.addIcon(icon, false);
    EXPECT_FALSE(enabled(24322));
    EXPECT_FALSE(enabled(24323));
    // Paste doesn't depend on the selection, so it is already enabled while cut and copy are not.
    EXPECT_TRUE(enabled(24324));
    core.selection().select(icon, true);
    EXPECT_TRUE(enabled(24322));
    EXPECT_TRUE(enabled(24323));
    // The keys reach them too.
    SetFocus(panes.stage->GetHandle());
    // Key presses take the accelerators' way to the same commands. The record must then hold
    // exactly three entries in the order of the keys.
    for (UINT key : {UINT('X'), UINT('C'), UINT('V')})
        simulateKey(panes.stage->GetHandle(), key, MK_CONTROL, "");
    PumpWaitingMessages();
    EXPECT_EQ(panes.stage->calls, (std::vector<UINT>{24322, 24323, 24324}));
}

} // namespace
