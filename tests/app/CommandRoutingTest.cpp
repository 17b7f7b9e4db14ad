#include "AppTestSupport.h"
#include "MenuItems.h"

#include "app/StudioProductionManager.h"
#include "app/windows/CommandPanes.h"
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

// --- panes that record what reaches them

const std::set<UINT> sequencerCommands = {3330,  3331,  3332,  3333,  3334,  3335,  20000, 20001, 20002,
                                          20003, 20004, 20005, 11855, 11856, 11857, 11859, 2003};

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

DEFINE_RESPONSE_TABLE1(RecordingSequencer, TWindow)
EV_COMMAND_AND_ID_RANGE(3330, 3335, onCommand),
EV_COMMAND_AND_ID_RANGE(20000, 20005, onCommand),
EV_COMMAND_AND_ID_RANGE(11855, 11857, onCommand),
EV_COMMAND_AND_ID(11859, onCommand),
EV_COMMAND_AND_ID(2003, onCommand),
END_RESPONSE_TABLE;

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
    ~RecordingStage() override
    {
        if (auto* app = dynamic_cast<tavuApp*>(TApplication::Current()); app && app->getStageWindow() == this)
            app->setStageWindow(nullptr);
    }
    TWindow& paneWindow() override { return *this; }
    bool CanClose() override { return true; }

    void newTextActor() override { calls.push_back(25000); }
    void newMultiLineTextActor() override { calls.push_back(25001); }
    void newRectangleActor() override { calls.push_back(25005); }
    void newEllipseActor() override { calls.push_back(25006); }
    void newHorizontalLineActor() override { calls.push_back(25007); }
    void newVerticalLineActor() override { calls.push_back(25008); }
    void newClosedShapeActor() override { calls.push_back(11866); }
    void newOpenShapeActor() override { calls.push_back(11867); }
    void newBannerActor() override { calls.push_back(11872); }
    void newImageActor() override { calls.push_back(25002); }
    void newImageCycleActor() override { calls.push_back(25003); }
    void newAudioActor() override { calls.push_back(11861); }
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
    void play() { ++plays; }

    CountingCore& core() { return static_cast<CountingCore&>(*getCore()); }
    std::vector<UINT> calls;
    int plays = 0;

    DECLARE_RESPONSE_TABLE(RecordingStage);
};

DEFINE_RESPONSE_TABLE1(RecordingStage, TWindow)
EV_COMMAND(3330, play),
END_RESPONSE_TABLE;

struct RecordingPanes : TavuSplitter::PaneMaker {
    TWindow* makeSequencerPane() override { return sequencer = new RecordingSequencer; }
    TWindow* makeStagePane(const char* title) override { return stage = new RecordingStage(title); }
    RecordingSequencer* sequencer = nullptr;
    RecordingStage* stage = nullptr;
};

class Moved : public Change {
public:
    std::int32_t undo() override { return 0; }
    std::int32_t redo() override { return 0; }
    void description(std::string& out) override { out = gbText(u8"移动"); }
};

class CommandRoutingTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ChangeManager::discardHistory();
        TavuSplitter::setPaneMaker(&panes);
        app = start();
        frame = app->GetMainWindow();
        ASSERT_TRUE(frame && frame->IsWindow());
    }
    void TearDown() override
    {
        app.reset();
        TavuSplitter::setPaneMaker(nullptr);
        ChangeManager::discardHistory();
        AppTest::TearDown();
    }

    TDecoratedFrame& decorated() { return dynamic_cast<TDecoratedFrame&>(*frame); }
    void command(UINT id) { frame->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), 0), 0); }
    bool enabled(UINT id)
    {
        TCommandState state(id, frame->GetHandle());
        frame->UpdateCommand(state);
        return state.enabled;
    }
    TDockableControlBar* bar(const char* caption)
    {
        for (TDockableControlBar* b : app->getHarbor()->Bars())
            if (b->GetWindowText() == caption)
                return b;
        return nullptr;
    }

    RecordingPanes panes;
    std::unique_ptr<tavuApp> app;
    TFrameWindow* frame = nullptr;
};

void collectIds(const std::vector<MenuItemTemplate>& items, std::set<UINT>& ids)
{
    for (const MenuItemTemplate& item : items) {
        if (item.flags & MF_POPUP)
            collectIds(item.items, ids);
        else if (!(item.flags & MF_SEPARATOR))
            ids.insert(item.id);
    }
}

// Commands whose work comes later (the wizards), and the two accelerators that have no
// command.
const std::set<UINT> laterCommands = {
    11871, 11873, 24326, 24353};
// The publishing jobs: on the new, empty design an export or preview refuses with its
// box; a copy puts the embedding HTML on the clipboard.
const std::set<UINT> publishRuns = {11869, 11906, 11876, 11875, 11860};
const std::set<UINT> publishCopies = {11878, 11879};

// The document commands, whose work their own tests follow; here only that they come.
const std::set<UINT> documentCommands = {24331, 24332, 24333, 24334, 11868};
const std::set<UINT> mediaActors = {25002, 25003, 11861};
// Production properties: guarded as the media actors are.
constexpr UINT productionProperties = 11862;
// Help and web pages: each opens a page (or says why not), their own tests follow what.
const std::set<UINT> helpCommands = {2001, 11874, 11847, 11877, 12304, 12309, 12313, 12317, 11854};

TEST_F(CommandRoutingTest, EveryCommandOfTheMenuBarsAndKeysReachesItsHandlerOrStaysDisabled)
{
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
    ChangeManager::instance()->record(std::make_unique<Moved>());
    for (UINT id : ids) {
        SCOPED_TRACE(id);
        if (laterCommands.count(id)) {
            EXPECT_FALSE(enabled(id));
            continue;
        }
        if (documentCommands.count(id)) {
            EXPECT_TRUE(enabled(id));
            continue;
        }
        const auto sequencerBefore = panes.sequencer->commands.size();
        const auto stageBefore = panes.stage->calls.size();
        const int undos = panes.stage->core().undos, redos = panes.stage->core().redos;
        const int deletes = panes.stage->core().deletes, grids = panes.stage->core().gridDialogs;
        const int targets = panes.sequencer->targetChoices;
        const bool nodeEdit = manager->isNodeEditMode();
        boxes.clear();
        if (mediaActors.count(id) || id == productionProperties)
            boxes.answer(IDNO);
        if (publishCopies.count(id))
            useInProcessClipboard();
        if (id == 25600 || id == 24322 || id == 24323) {
            EXPECT_FALSE(enabled(id)); // the core offers no grid yet; nothing is selected
        } else if (id != 24321 && id != 24329 && id != 24325) {
            EXPECT_TRUE(enabled(id));
        }
        FakeOpener opener;
        command(id);
        if (helpCommands.count(id)) {
            EXPECT_EQ(opener.calls().size() + boxes.calls().size(), 1u);
            if (id == 11847) // the tutorial's design goes: the commands after it meet a new one
                app->newFile();
        } else if (id == 2009) {
            ASSERT_TRUE(app->getSplash());
            app->getSplash()->CloseWindow(0);
            PumpWaitingMessages();
        } else if (sequencerCommands.count(id)) {
            ASSERT_EQ(panes.sequencer->commands.size(), sequencerBefore + 1);
            EXPECT_EQ(panes.sequencer->commands.back(), id);
        } else if (id == 24321 || id == 24329) {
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
        statusBar->SetText("x");
        frame->menuHover(id);
        EXPECT_EQ(statusBar->GetText(), loadString(int(id)));
        shown += !statusBar->GetText().empty();
    }
    EXPECT_EQ(loadString(24331), gbText(u8"创建一个新作品"));
    for (UINT silent : {3330u, 3335u, 11855u, 11859u})
        EXPECT_EQ(loadString(int(silent)), "") << silent;
    EXPECT_GT(shown, 50);
}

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
    ASSERT_TRUE(frame->UpdateMenuPopup(edit.c_str()));
    EXPECT_EQ(frame->GetMenuItemText(24321), gbText(u8"撤消") + " \tCtrl-Z");
    EXPECT_FALSE(frame->IsMenuItemEnabled(24321));
    EXPECT_EQ(frame->GetMenuItemText(24329), gbText(u8"重做") + " \tCtrl-Y");
    EXPECT_FALSE(frame->IsMenuItemEnabled(24329));

    ChangeManager::instance()->record(std::make_unique<Moved>());
    ASSERT_TRUE(frame->UpdateMenuPopup(edit.c_str()));
    EXPECT_EQ(frame->GetMenuItemText(24321), gbText(u8"撤消") + " " + gbText(u8"移动") + "\tCtrl-Z");
    EXPECT_TRUE(frame->IsMenuItemEnabled(24321));

    frame->ChooseMenuItem(24321);
    PumpWaitingMessages();
    EXPECT_EQ(panes.stage->core().undos, 1);
    ASSERT_TRUE(frame->UpdateMenuPopup(edit.c_str()));
    EXPECT_EQ(frame->GetMenuItemText(24329), gbText(u8"重做") + " " + gbText(u8"移动") + "\tCtrl-Y");
    EXPECT_TRUE(frame->IsMenuItemEnabled(24329));
    EXPECT_FALSE(frame->IsMenuItemEnabled(24321));
}

TEST_F(CommandRoutingTest, APopupMenusChoiceAnswersItsOwnerNotTheFrame)
{
    PopupMenuRecorder popups;
    popups.choose(25005);
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 25005, "rectangle");
    TrackPopupMenu(menu, TPM_LEFTALIGN, 10, 10, 0, panes.stage->GetHandle(), nullptr);
    DestroyMenu(menu);
    PumpWaitingMessages();
    EXPECT_TRUE(panes.stage->calls.empty()) << "the stage's own table has no row for it";
    command(25005);
    EXPECT_EQ(panes.stage->calls, std::vector<UINT>{25005});
}

TEST_F(CommandRoutingTest, WaypointOutlineItemsCarryOneCheckMark)
{
    for (UINT id : {11842u, 11843u, 11844u})
        EXPECT_FALSE(frame->IsMenuItemChecked(id));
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
    EXPECT_EQ(decorated().GetTooltipText(11879), gbText(u8"复制嵌入 Tavu Java 影片（.tvp）的 HTML 到一个页面("));
}

TEST_F(CommandRoutingTest, TheStageHasTheFocusAfterAMenuCloses)
{
    TWindow* sceneManager = app->getSplitter()->getSceneManagerPane();
    SetFocus(sceneManager->GetHandle());
    ASSERT_EQ(GetFocus(), sceneManager->GetHandle());
    ASSERT_TRUE(frame->UpdateMenuPopup(gbText(u8"查看(&V)").c_str()));
    EXPECT_EQ(GetFocus(), panes.stage->GetHandle());
}

TEST_F(CommandRoutingTest, ControlZActsInBothLowerPanes)
{
    ChangeManager::instance()->record(std::make_unique<Moved>());
    ChangeManager::instance()->record(std::make_unique<Moved>());
    TWindow* sceneManager = app->getSplitter()->getSceneManagerPane();
    for (TWindow* pane : {sceneManager, static_cast<TWindow*>(panes.stage)}) {
        SetFocus(pane->GetHandle());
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
    ASSERT_TRUE(button->GetEnabled());
    TGadgetWindow* toolbar = button->GetGadgetWindow();
    const TRect r = button->GetBounds();
    simulateMouse(toolbar->GetHandle(), WM_LBUTTONDOWN, r.left + 4, r.top + 4);
    simulateMouse(toolbar->GetHandle(), WM_LBUTTONUP, r.left + 4, r.top + 4);
    PumpWaitingMessages();
    EXPECT_TRUE(manager->isNodeEditMode());
    EXPECT_EQ(button->GetButtonState(), TButtonGadget::Down);

    manager->setNodeEditMode(false);
    EXPECT_EQ(button->GetButtonState(), TButtonGadget::Up);
}

TEST_F(CommandRoutingTest, TheIdlePassEnablesTheButtonsOnceAndAsksForNoMore)
{
    TDockableControlBar* toolbar = bar("Toolbar");
    auto* rectangle = dynamic_cast<TButtonGadget*>(toolbar->GadgetWithId(25005));
    auto* wizard = dynamic_cast<TButtonGadget*>(toolbar->GadgetWithId(11871));
    ASSERT_TRUE(rectangle && wizard);
    EXPECT_FALSE(rectangle->GetEnabled()); // until the first pass
    EXPECT_FALSE(app->IdleAction(0));
    EXPECT_TRUE(rectangle->GetEnabled());
    EXPECT_FALSE(wizard->GetEnabled());
    EXPECT_FALSE(app->IdleAction(1));
}

TEST_F(CommandRoutingTest, EveryBarButtonHasItsOwnGlyph)
{
    for (const char* caption : {"Toolbar", "Sequencer"})
        for (TGadget* gadget : bar(caption)->Gadgets())
            if (auto* button = dynamic_cast<TButtonGadget*>(gadget)) {
                EXPECT_EQ(button->GetGlyphId(), button->GetId());
                EXPECT_NE(findImageResource(ResourceType::Bitmap, button->GetId()), nullptr) << button->GetId();
            }
}

// Pixels of a button's edge: the top-left and bottom-right corners' colours.
struct Edge {
    QRgb topLeft, bottomRight;
};

Edge edgeOf(TGadgetWindow& window, const TGadget& gadget)
{
    window.UpdateWindow();
    const QImage* image = windowSurface(window.GetHandle());
    const TRect r = gadget.GetBounds();
    return {image->pixel(r.left, r.top + 3) & 0xFFFFFF, image->pixel(r.right - 1, r.top + 3) & 0xFFFFFF};
}

TEST_F(CommandRoutingTest, FlatButtonsShowABevelOnlyWhenHotAndEnabledOrPressed)
{
    TDockableControlBar* toolbar = bar("Toolbar");
    auto* rectangle = dynamic_cast<KrButtonGadget*>(toolbar->GadgetWithId(25005));
    auto* wizard = dynamic_cast<KrButtonGadget*>(toolbar->GadgetWithId(11871));
    app->IdleAction(0);
    const QRgb face = GetSysColor(COLOR_BTNFACE), white = 0xFFFFFF;
    const QRgb faceRgb = qRgb(GetRValue(face), GetGValue(face), GetBValue(face)) & 0xFFFFFF;
    const QRgb shadowColour = GetSysColor(COLOR_BTNSHADOW);
    const QRgb shadow = qRgb(GetRValue(shadowColour), GetGValue(shadowColour), GetBValue(shadowColour)) & 0xFFFFFF;

    const auto hover = [&](const TGadget& g) {
        simulateMouse(toolbar->GetHandle(), WM_MOUSEMOVE, g.GetBounds().left + 4, g.GetBounds().top + 4);
    };
    Edge cold = edgeOf(*toolbar, *rectangle);
    EXPECT_EQ(cold.topLeft, faceRgb);
    EXPECT_EQ(cold.bottomRight, faceRgb);

    hover(*wizard); // disabled under the mouse: flat
    EXPECT_FALSE(wizard->GetEnabled());
    Edge disabledHot = edgeOf(*toolbar, *wizard);
    EXPECT_EQ(disabledHot.topLeft, faceRgb);
    EXPECT_EQ(disabledHot.bottomRight, faceRgb);

    hover(*rectangle);
    EXPECT_TRUE(rectangle->isHot());
    EXPECT_FALSE(wizard->isHot());
    Edge raised = edgeOf(*toolbar, *rectangle);
    EXPECT_EQ(raised.topLeft, white);
    EXPECT_EQ(raised.bottomRight, shadow);

    const TRect r = rectangle->GetBounds();
    simulateMouse(toolbar->GetHandle(), WM_LBUTTONDOWN, r.left + 4, r.top + 4);
    Edge sunken = edgeOf(*toolbar, *rectangle);
    EXPECT_EQ(sunken.topLeft, shadow);
    EXPECT_EQ(sunken.bottomRight, white);
    simulateMouse(toolbar->GetHandle(), WM_LBUTTONUP, r.left + 4, r.top + 4, MK_LBUTTON);
    PumpWaitingMessages();
    EXPECT_EQ(panes.stage->calls, std::vector<UINT>{25005});

    toolbar->SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(rectangle->isHot());
    EXPECT_EQ(edgeOf(*toolbar, *rectangle).topLeft, faceRgb);

    // The node-edit button is down: sunken without the mouse.
    Edge down = edgeOf(*toolbar, *app->getNodeEditButton());
    EXPECT_EQ(down.topLeft, shadow);
}

TEST_F(CommandRoutingTest, PublishingCommandsReachTheirJobsFromTheMenuAndTheBar)
{
    MessageBoxRecorder boxes;
    useInProcessClipboard();
    ASSERT_TRUE(frame->ChooseMenuItem(11879));
    PumpWaitingMessages();
    EXPECT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormat("HTML Format")));
    EXPECT_TRUE(boxes.calls().empty());

    ASSERT_TRUE(frame->ChooseMenuItem(11875));
    PumpWaitingMessages();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].utf8Caption(), utf8Text(u8"空的设计"));
    EXPECT_NE(boxes.calls()[0].utf8Text().find(utf8Text(u8"输出到 Tavu 演示格式（.tvp）")), std::string::npos);

    app->IdleAction(0);
    auto* flash = dynamic_cast<TButtonGadget*>(bar("Toolbar")->GadgetWithId(11869));
    ASSERT_TRUE(flash && flash->GetEnabled());
    const TRect r = flash->GetBounds();
    simulateMouse(bar("Toolbar")->GetHandle(), WM_LBUTTONDOWN, r.left + 4, r.top + 4);
    simulateMouse(bar("Toolbar")->GetHandle(), WM_LBUTTONUP, r.left + 4, r.top + 4);
    PumpWaitingMessages();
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
    app->getProductionManager()->showStatusText(gbText(u8"矩形 1"));
    EXPECT_EQ(statusBar->GetText(), gbText(u8"矩形 1"));
}

// --- the real stage window and sequencer pane: an enabled command does its work

// Commands whose work is built next (the wizards): disabled with the real panes.
const std::set<UINT> notBuiltCommands = {11871, 11873};

class RealPanesRoutingTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ChangeManager::discardHistory();
        app = start();
        frame = app->GetMainWindow();
        frame->ShowWindow(SW_SHOW);
        PumpWaitingMessages();
        manager = app->getProductionManager();
        stage = app->getStageWindow()->GetHandle();
        rectangle = new RectangleActor(RGB(255, 0, 0), 100, 50, 40, 30);
        layer()->appendChild(rectangle);
        // A dialog no check answers (a new action's trigger dialog) closes with OK.
        otherDialogs.answerOthers([](DialogTester& t) { t.press(IDOK); });
    }
    void TearDown() override
    {
        app.reset();
        ChangeManager::discardHistory();
        AppTest::TearDown();
    }

    CompositeActor* layer() { return manager->getCurrentLayer(); }
    void command(UINT id) { frame->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), 0), 0); }
    bool enabled(UINT id)
    {
        TCommandState state(id, frame->GetHandle());
        frame->UpdateCommand(state);
        return state.enabled;
    }
    POINT onStage(POINT page)
    {
        manager->getStageCore()->services()->getDC()->LPtoDP(&page, 1);
        return page;
    }
    void rightClick(HWND window, POINT p)
    {
        simulateMouse(window, WM_RBUTTONDOWN, p.x, p.y);
        simulateMouse(window, WM_RBUTTONUP, p.x, p.y, MK_RBUTTON);
        PumpWaitingMessages();
    }
    void select(Actor* actor)
    {
        StageSlateCore* core = manager->getStageCore();
        core->selection().clear(nullptr);
        if (actor)
            core->selection().select(findActorIcon(actor), true);
    }
    // Every enabled item has its check, every greyed one is a command not built yet.
    void walkMenu(const std::map<UINT, bool>& items, const std::map<UINT, std::function<void()>>& checks,
                  const std::set<UINT>& notBuilt, const std::function<void()>& before,
                  const std::set<UINT>& testedOnTheirOwn = {})
    {
        for (const auto& [id, on] : items) {
            SCOPED_TRACE(id);
            if (!on) {
                EXPECT_TRUE(notBuilt.count(id)) << "greyed without a reason";
                continue;
            }
            EXPECT_FALSE(notBuilt.count(id)) << "its work is not built";
            if (testedOnTheirOwn.count(id))
                continue;
            const auto check = checks.find(id);
            if (check == checks.end()) {
                ADD_FAILURE() << "enabled with no working handler";
                continue;
            }
            before();
            check->second();
        }
    }

    std::unique_ptr<tavuApp> app;
    TFrameWindow* frame = nullptr;
    StudioProductionManager* manager = nullptr;
    HWND stage = nullptr;
    RectangleActor* rectangle = nullptr;
    DialogDriver otherDialogs;
};

TEST_F(RealPanesRoutingTest, EveryEnabledCommandOfTheMenuBarsAndKeysDoesItsWork)
{
    std::set<UINT> ids;
    collectIds(*findMenuResource(100), ids);
    for (const ACCEL& accel : *findAcceleratorResource(100))
        ids.insert(accel.cmd);
    for (TDockableControlBar* b : app->getHarbor()->Bars())
        for (TGadget* gadget : b->Gadgets())
            if (dynamic_cast<TButtonGadget*>(gadget))
                ids.insert(UINT(gadget->GetId()));
    ids.erase(24310); // exit: the close question, elsewhere

    MessageBoxRecorder boxes;
    SequencerWindow* sequencer = manager->getSequencerWindow();
    const auto actors = [&] { return layer()->children().size(); };
    const auto oneBox = [&](const char8_t* caption) {
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].utf8Caption(), utf8Text(caption));
    };
    const auto newActor = [&](UINT id) {
        return [&, id] {
            const auto before = actors();
            command(id);
            EXPECT_EQ(actors(), before + 1);
        };
    };
    const auto mediaGuard = [&](UINT id) {
        return [&, id] {
            boxes.answer(IDNO);
            command(id);
            oneBox(u8"先保存作品");
        };
    };
    const auto seek = [&](UINT id, int from, int to) {
        return [&, id, from, to] {
            manager->setCurrentTime(from);
            command(id);
            EXPECT_EQ(manager->getCurrentTime(), to);
        };
    };
    const auto outline = [&](UINT id) {
        return [&, id] {
            command(id);
            EXPECT_TRUE(frame->IsMenuItemChecked(id));
        };
    };
    // The selected rectangle between two other actors: where the order command puts it.
    const auto order = [&](UINT id, int step) {
        return [&, id, step] {
            auto* below = new RectangleActor(0, 5, 5, 10, 10);
            auto* above = new RectangleActor(0, 5, 5, 10, 10);
            layer()->insertChild(below, 0);
            layer()->appendChild(above);
            const int at = layer()->children().indexOf(rectangle);
            select(rectangle);
            command(id);
            const int last = int(layer()->children().size()) - 1;
            const int expected = step == 2 ? last : step == -2 ? 0 : at + step;
            EXPECT_EQ(layer()->children().indexOf(rectangle), expected);
            layer()->deleteChild(below);
            layer()->deleteChild(above);
        };
    };
    // A copy pasted beside the rectangle, then cut again.
    const auto clipboard = [&] {
        const auto before = actors();
        select(rectangle);
        command(24323);
        command(24324);
        ASSERT_EQ(actors(), before + 1);
        select(layer()->children().back());
        command(24322);
        EXPECT_EQ(actors(), before);
        EXPECT_TRUE(layer()->children().contains(rectangle));
    };
    const auto event = [&](UINT id) {
        return [&, id] {
            command(id);
            TCommandState state(id, frame->GetHandle());
            frame->UpdateCommand(state);
            EXPECT_EQ(state.check, TCommandEnabler::Checked);
        };
    };
    const auto alignment = [&](UINT id, int mode) {
        return [&, id, mode] {
            auto* text = new TextActor("text", 0, 10, 120, 100, 42);
            layer()->appendChild(text);
            select(text);
            command(id);
            EXPECT_EQ(text->alignment(), mode);
        };
    };
    const std::map<UINT, std::function<void()>> checks = {
        {3330,
         [&] {
             command(3330);
             EXPECT_TRUE(manager->isPlaying());
             sequencer->stop();
         }},
        {3331,
         [&] {
             sequencer->play();
             command(3331);
             EXPECT_FALSE(manager->isPlaying());
         }},
        {3332, seek(3332, 2000, 0)},
        {3333, seek(3333, 2000, 1000)},
        {3334, seek(3334, 2000, 3000)},
        {3335, seek(3335, 0, 10000)},
        {11810,
         [&] {
             const bool before = manager->isNodeEditMode();
             command(11810);
             EXPECT_NE(manager->isNodeEditMode(), before);
         }},
        {11842, outline(11842)},
        {11843, outline(11843)},
        {11844, outline(11844)},
        {11851,
         [&] {
             command(11851);
             oneBox(u8"对象属性");
         }},
        {11855,
         [&] {
             PopupMenuRecorder popups;
             command(11855);
             EXPECT_EQ(popups.shown().size(), 1u) << "the action menu";
         }},
        {11856,
         [&] {
             command(11856);
             oneBox(u8"没有选择动作");
         }},
        {11861, mediaGuard(11861)},
        {25002, mediaGuard(25002)},
        {25003, mediaGuard(25003)},
        {11866, newActor(11866)},
        {11867, newActor(11867)},
        {11872, newActor(11872)}, // the wizard answered OK: the banner stays
        {25000, newActor(25000)},
        {25001, newActor(25001)},
        {25005, newActor(25005)},
        {25006, newActor(25006)},
        {25007, newActor(25007)},
        {25008, newActor(25008)},
        {20000, event(20000)},
        {20001, event(20001)},
        {20002, event(20002)},
        {20003, event(20003)},
        {20004, event(20004)},
        {20005, event(20005)},
        {24321,
         [&] {
             ChangeManager::instance()->record(std::make_unique<Moved>());
             ASSERT_TRUE(enabled(24321));
             command(24321);
             EXPECT_TRUE(ChangeManager::instance()->canRedo());
         }},
        {24329,
         [&] {
             ChangeManager::instance()->record(std::make_unique<Moved>());
             ChangeManager::instance()->undo();
             ASSERT_TRUE(enabled(24329));
             command(24329);
             EXPECT_FALSE(ChangeManager::instance()->canRedo());
         }},
        {24325,
         [&] {
             boxes.answer(IDCANCEL);
             command(24325);
             ASSERT_EQ(boxes.calls().size(), 1u);
             EXPECT_EQ(boxes.calls()[0].text, gbText(u8"删除该演员？"));
             EXPECT_EQ(rectangle->getParent(), layer());
             // With nothing selected the stage says what to select.
             select(nullptr);
             ASSERT_TRUE(enabled(24325));
             command(24325);
             ASSERT_EQ(boxes.calls().size(), 2u);
             EXPECT_EQ(boxes.calls()[1].text,
                       gbText(u8"请选择一个要删除的演员或路点。要选择整个演员按下 Ctrl 键并在演员上点击。"));
         }},
        {24322, clipboard},
        {24323, clipboard},
        {24324, clipboard},
        {25501, order(25501, 2)},
        {25500, order(25500, -2)},
        {11865, order(11865, 1)},
        {11864, order(11864, -1)},
        {11852,
         [&] {
             select(rectangle);
             command(11852);
             auto* group = dynamic_cast<GroupActor*>(layer()->children().back());
             ASSERT_NE(group, nullptr);
             select(group);
             boxes.answer(IDYES);
             command(11858);
             EXPECT_EQ(rectangle->getParent(), layer()) << "ungrouped again";
         }},
        {11858,
         [&] {
             command(11858);
             oneBox(u8"选择的不是一个组合");
         }},
        {11849,
         [&] {
             DialogDriver dialogs;
             command(11849);
             ASSERT_EQ(dialogs.runs().size(), 1u);
             EXPECT_EQ(dialogs.runs()[0].resourceId, 2) << "the scene dialog";
         }},
        {25070, alignment(25070, -1)},
        {25071, alignment(25071, 0)},
        {25072, alignment(25072, 1)},
        {25600,
         [&] {
             DialogDriver dialogs;
             command(25600);
             EXPECT_EQ(dialogs.runs().size(), 1u) << "the grid options";
         }},
    };
    const std::set<UINT> stateful = {24321, 24329};
    // Commands whose work their own tests follow through the real windows: help and the web
    // pages (HelpTest), publishing (tests/publish), the property dialogs
    // (tests/dialogs) and the sequencer's target and trigger dialogs (tests/sequencer).
    const std::set<UINT> testedOnTheirOwn = {2001,  2003,  2009,  11847, 11854, 11874, 11877, 12304, 12309,
                                             12313, 12317, 11860, 11869, 11875, 11876, 11878, 11879, 11906,
                                             11849, 11862, 11850, 11857, 11859};
    for (UINT id : ids) {
        SCOPED_TRACE(id);
        boxes.clear();
        select(rectangle);
        if (laterCommands.count(id) || notBuiltCommands.count(id)) {
            EXPECT_FALSE(enabled(id));
        } else if (documentCommands.count(id) || testedOnTheirOwn.count(id)) {
            EXPECT_TRUE(enabled(id));
        } else if (const auto check = checks.find(id); check == checks.end()) {
            ADD_FAILURE() << (enabled(id) ? "enabled with no working handler" : "disabled without a reason");
        } else {
            if (!stateful.count(id)) {
                EXPECT_TRUE(enabled(id));
            }
            check->second();
        }
    }
}

TEST_F(RealPanesRoutingTest, EveryEnabledItemOfTheStageAndBarMenusDoesItsWork)
{
    MessageBoxRecorder boxes;
    const POINT onActor = onStage({120, 60});
    const auto choose = [&](UINT id, POINT at) {
        PopupMenuRecorder popups;
        popups.choose(id);
        rightClick(stage, at);
        ASSERT_EQ(popups.shown().size(), 1u);
    };
    const auto origin = [&](UINT id, int x, int y) {
        return [&, id, x, y] {
            choose(id, onActor);
            EXPECT_EQ(x < 0 ? rectangle->getOriginY() : rectangle->getOriginX(), x < 0 ? y : x);
        };
    };

    // The actor's menu.
    {
        HMENU menu = CreatePopupMenu();
        findActorIcon(rectangle)->buildContextMenu(menu);
        const std::map<UINT, bool> items = menuItems(menu);
        DestroyMenu(menu);
        const std::map<UINT, std::function<void()>> checks = {
            {23009,
             [&] {
                 choose(23009, onActor);
                 EXPECT_NE(rectangle->findScriptTable(TriggerEvents::SceneStart), nullptr) << "the first waypoint";
             }},
            {23030,
             [&] {
                 DialogDriver dialogs;
                 dialogs.answer([](DialogTester& box) {
                     box.setText(4090, gbText(u8"红块"));
                     box.press(IDOK);
                 });
                 choose(23030, onActor);
                 ASSERT_EQ(dialogs.runs().size(), 1u);
                 EXPECT_EQ(dialogs.runs()[0].caption, gbText(u8"指定演员名称"));
                 EXPECT_EQ(rectangle->getName(), gbText(u8"红块"));
             }},
            {23080, origin(23080, 0, 0)},
            {23081, origin(23081, 500, 0)},
            {23082, origin(23082, 1000, 0)},
            {23083, origin(23083, -1, 0)},
            {23084, origin(23084, -1, 500)},
            {23085, origin(23085, -1, 1000)},
            {23086,
             [&] {
                 DialogDriver dialogs;
                 choose(23086, onActor);
                 ASSERT_EQ(dialogs.runs().size(), 1u);
                 EXPECT_EQ(dialogs.runs()[0].caption, gbText(u8"输入新的原点位置"));
             }},
            {23020,
             [&] {
                 boxes.answer(IDCANCEL);
                 choose(23020, onActor);
                 ASSERT_EQ(boxes.calls().size(), 1u);
                 EXPECT_EQ(boxes.calls()[0].text, gbText(u8"删除该演员？"));
                 EXPECT_EQ(rectangle->getParent(), layer()) << "Cancel keeps it";
             }},
        };
        // Greyed: the line's 属性... while the rectangle has no line. The rectangle's own
        // items, the target chooser, the drawing order and the click links have their own
        // tests (tests/stage, tests/sequencer, StudioProductionManagerTest).
        walkMenu(items, checks, {23070}, [&] { boxes.clear(); },
                 {23001, 23004, 23005, 23006, 23008, 23060, 23061, 23062, 23063, 23064, 23071, 23072,
                  23018, 23026, 23027, 23028, 23029, 23022, 23023});
    }

    // The empty stage's menu.
    {
        HMENU menu = CreatePopupMenu();
        manager->getStageCore()->buildContextMenu(menu, 0, 0);
        const std::map<UINT, bool> items = menuItems(menu);
        DestroyMenu(menu);
        const POINT empty{2, 2};
        const auto actors = [&] { return layer()->children().size(); };
        const auto newActor = [&](UINT id) {
            return [&, id] {
                const auto before = actors();
                choose(id, empty);
                EXPECT_EQ(actors(), before + 1);
            };
        };
        const auto mediaGuard = [&](UINT id) {
            return [&, id] {
                boxes.answer(IDNO);
                choose(id, empty);
                ASSERT_EQ(boxes.calls().size(), 1u);
                EXPECT_EQ(boxes.calls()[0].utf8Caption(), utf8Text(u8"先保存作品"));
            };
        };
        TScroller* scroller = app->getStageWindow()->Scroller;
        ASSERT_NE(scroller, nullptr);
        const std::map<UINT, std::function<void()>> checks = {
            {23002,
             [&] {
                 manager->getStageCore()->setPageSize(4000, 3000, true);
                 choose(23002, empty);
                 const long centreX = scroller->XPos, centreY = scroller->YPos;
                 scroller->ScrollTo(0, 0);
                 choose(23002, empty);
                 EXPECT_EQ(scroller->XPos, centreX);
                 EXPECT_EQ(scroller->YPos, centreY);
                 EXPECT_GT(centreX + centreY, 0) << "the page lies off the middle at (0, 0)";
             }},
            {25600,
             [&] {
                 DialogDriver dialogs;
                 choose(25600, empty);
                 EXPECT_EQ(dialogs.runs().size(), 1u);
             }},
            {25000, newActor(25000)},
            {25001, newActor(25001)},
            {25005, newActor(25005)},
            {25006, newActor(25006)},
            {25007, newActor(25007)},
            {25008, newActor(25008)},
            {11861, mediaGuard(11861)},
            {25002, mediaGuard(25002)},
            {25003, mediaGuard(25003)},
        };
        // The target chooser and the two property dialogs have their own tests.
        walkMenu(items, checks, {}, [&] { boxes.clear(); }, {23001, 11862, 11849});
    }

    // A bar's menu on the timeline.
    {
        manager->setTargetContainer(rectangle);
        SequencerWindow* sequencer = manager->getSequencerWindow();
        PopupMenuRecorder actions;
        actions.choose(23002);
        sequencer->SendMessage(WM_COMMAND, CM_NEWACTION, 0);
        PumpWaitingMessages();
        Script* script = rectangle->findScriptTable(TriggerEvents::SceneStart)->groups().back()->scripts()[0];
        ScriptIcon* bar = findScriptIcon(script);
        ASSERT_NE(bar, nullptr);
        HMENU menu = CreatePopupMenu();
        bar->buildContextMenu(menu);
        const std::map<UINT, bool> items = menuItems(menu);
        DestroyMenu(menu);
        RECT r;
        bar->getBounds(r);
        const std::map<UINT, std::function<void()>> checks = {
            {23005,
             [&] {
                 boxes.answer(IDNO);
                 PopupMenuRecorder popups;
                 popups.choose(23005);
                 rightClick(sequencer->getScriptView()->GetHandle(), {r.left + 5, r.top + 5});
                 ASSERT_EQ(boxes.calls().size(), 1u);
                 EXPECT_EQ(boxes.calls()[0].utf8Caption(), utf8Text(u8"删除动作"));
             }},
        };
        // The bar's editor and its trigger dialog have their own tests (tests/sequencer).
        walkMenu(items, checks, {}, [&] { boxes.clear(); }, {23003, 23004});
    }
}

TEST_F(CommandRoutingTest, CutAndCopyEnableWithTheStagesSelectionAndPasteAlways)
{
    KrSlateCore& core = panes.stage->core();
    auto* icon = new Icon(&core, RECT{0, 0, 10, 10}, nullptr);
    core.addIcon(icon, false);
    EXPECT_FALSE(enabled(24322));
    EXPECT_FALSE(enabled(24323));
    EXPECT_TRUE(enabled(24324));
    core.selection().select(icon, true);
    EXPECT_TRUE(enabled(24322));
    EXPECT_TRUE(enabled(24323));
    // The keys reach them too.
    SetFocus(panes.stage->GetHandle());
    for (UINT key : {UINT('X'), UINT('C'), UINT('V')})
        simulateKey(panes.stage->GetHandle(), key, MK_CONTROL, "");
    PumpWaitingMessages();
    EXPECT_EQ(panes.stage->calls, (std::vector<UINT>{24322, 24323, 24324}));
}

} // namespace
