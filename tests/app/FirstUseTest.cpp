// The studio as a new user meets it: real panes, real clicks.

#include "platform/owl/Dialog.h"
#include "AppTestSupport.h"
#include "MenuItems.h"

#include "app/StudioProductionManager.h"
#include "app/identity/Installation.h"
#include "app/windows/TavuSplitter.h"
#include "framework/observers/Modified.h"
#include "framework/undo/ChangeManager.h"
#include "model/actors/EllipseActor.h"
#include "model/actors/ImageActor.h"
#include "model/actors/ImageCycleActor.h"
#include "model/actors/MultiLineTextActor.h"
#include "model/actors/RectangleActor.h"
#include "model/actors/TextActor.h"
#include "model/scripts/ScriptGroup.h"
#include "model/scripts/ScriptTable.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/gdi/Dc.h"
#include "platform/owl/CommonDialogs.h"
#include "platform/owl/FrameWindow.h"
#include "platform/owl/GadgetWindow.h"
#include "platform/win32/MessageBox.h"
#include "platform/window/DropFiles.h"
#include "platform/window/InputSimulation.h"
#include "platform/window/Timers.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/Menu.h"
#include "sequencer/core/ActionMenu.h"
#include "sequencer/window/SequencerWindow.h"
#include "sequencer/window/TLedWindow.h"
#include "platform/window/Messaging.h"
#include "slate/core/KrSlateCore.h"
#include "slate/core/WindowServices.h"
#include "slate/host/KrOwlSlate.h"
#include "stage/core/StageSlateCore.h"
#include "stage/icons/ActorIcon.h"

#include <functional>
#include <map>
#include <set>

namespace {

// Starts a studio with its frame shown and sends simulated mouse input to its real windows, so hit
// testing, selection and timers run as they do for a user.
class FirstUse : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        app = start();
        frame = app->GetMainWindow();
        ASSERT_TRUE(frame && frame->IsWindow());
        // The frame is shown and its waiting messages are handled before a test sends clicks or
        // looks at the panes.
        frame->ShowWindow(SW_SHOW);
        PumpWaitingMessages();
    }
    void TearDown() override
    {
        app.reset();
        AppTest::TearDown();
    }
    StudioProductionManager* manager() { return app->getProductionManager(); }
    TWindow* stage() { return app->getStageWindow(); }
    // A device point of the stage at a page point.
    POINT onStage(int x, int y)
    {
        auto* slate = dynamic_cast<KrOwlSlate*>(stage());
        POINT p{x, y};
        KrSlateCore* core = slate->getCore();
        // Uses the mapping of the stage's own device context, so tests can give page coordinates
        // whatever the scale or offset of the view.
        core->services()->getDC()->LPtoDP(&p, 1);
        return p;
    }
    // The release carries MK_LBUTTON and the press does not. Pumping afterwards lets posted
    // messages finish before a test looks at the result.
    void click(POINT p)
    {
        simulateMouse(stage()->GetHandle(), WM_LBUTTONDOWN, p.x, p.y);
        simulateMouse(stage()->GetHandle(), WM_LBUTTONUP, p.x, p.y, MK_LBUTTON);
        PumpWaitingMessages();
    }

    std::unique_ptr<tavuApp> app;
    // Belongs to the studio and is valid only as long as app is.
    TFrameWindow* frame = nullptr;
};

TEST_F(FirstUse, AClickWithoutAMoveMarksNothingAndQuittingAsksNothing)
{
    struct Case {
        const char* what;
        bool afterNew;
        POINT at;
    };
    // The actor below covers x from 100 to 140 and y from 50 to 80, so 120, 60 hits it and 300,
    // 200 misses.
    const Case cases[] = {
        {"on an actor", false, {120, 60}},
        {"on empty page space", false, {300, 200}},
        {"on an actor of a new design", true, {120, 60}},
        {"on empty space of a new design", true, {300, 200}},
    };
    MessageBoxRecorder boxes;
    FileDialogDriver dialogs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        if (c.afterNew)
            frame->SendMessage(WM_COMMAND, 24331);
        auto* actor = new RectangleActor(RGB(255, 0, 0), 100, 50, 40, 30);
        manager()->getCurrentLayer()->appendChild(actor);
        // The actor was put straight into the tree, so the stage is attached again before it is
        // clicked.
        manager()->attachStage(manager()->getStage(), nullptr);
        // Adding the actor counts as a change. With the mark cleared here, one found later can
        // come only from the click.
        setModified(false);
        click(onStage(c.at.x, c.at.y));
        // Compares two truth values: the actor must be the target for the points at x 120 and must
        // not be for the others.
        EXPECT_EQ(manager()->getTargetContainer() == actor, c.at.x == 120) << "the click selects";
        EXPECT_FALSE(isModified());
        EXPECT_FALSE(ChangeManager::instance()->canUndo());
        // CanClose is where the save question would appear, so the check for boxes has to follow
        // it.
        EXPECT_TRUE(frame->CanClose());
        EXPECT_TRUE(boxes.calls().empty()) << "no save question";
    }
}

TEST_F(FirstUse, NewAndOpenDuringPlaybackStopAtTimeZero)
{
    const std::string saved = home() + "/played.tvd";
    {
        FileDialogDriver dialog;
        dialog.answer(saved);
        frame->SendMessage(WM_COMMAND, 24334);
        ASSERT_EQ(app->designPath(), saved);
    }
    auto* sequencer = manager()->getSequencerWindow();
    ASSERT_NE(sequencer, nullptr);
    // Kept through all four roads, since the sequencer window stays while the designs in it are
    // replaced.
    const HWND sequencerHandle = sequencer->GetHandle();
    // Four ways to replace a playing design. Only the first changes the design beforehand and so
    // expects the save question; the others start unmodified. The recent road relies on the save
    // above having put the file at the top of the list.
    const std::function<void()> roads[] = {
        [&] {
            manager()->getCurrentLayer()->appendChild(new RectangleActor(RGB(0, 0, 255), 10, 10, 20, 20));
            MessageBoxRecorder boxes;
            boxes.answer(IDNO);
            frame->SendMessage(WM_COMMAND, 24331);
            EXPECT_EQ(boxes.calls().size(), 1u) << "the save question";
        },
        [&] {
            FileDialogDriver dialog;
            dialog.answer(saved);
            frame->SendMessage(WM_COMMAND, 24332);
        },
        [&] { frame->SendMessage(WM_COMMAND, 31990); },
        [&] { EXPECT_TRUE(dropFilesOnWindow(frame->GetHandle(), {saved}, POINT{40, 40})); },
    };
    const char* names[] = {"new", "open", "recent", "drop"};
    ManualClock clock(100);
    for (int road = 0; road < 4; ++road) {
        SCOPED_TRACE(names[road]);
        sequencer->SendMessage(WM_COMMAND, CM_SIMPLAY, 0);
        // Moves well past time 1000, so a return to zero afterwards cannot be mistaken for
        // playback that never began.
        clock.advance(2000);
        ASSERT_TRUE(manager()->isPlaying());
        ASSERT_GT(manager()->getCurrentTime(), 1000);
        roads[road]();
        EXPECT_FALSE(manager()->isPlaying());
        // Checks the timer itself as well as the playing flag: a timer left running would go on
        // stepping the new design, which the extra second below would also bring out.
        EXPECT_FALSE(clock.hasTimer(sequencerHandle, SIM_TIMER_ID));
        EXPECT_EQ(manager()->getCurrentTime(), 0);
        EXPECT_EQ(SequencerWindow::clock()->text(), "000.000");
        clock.advance(1000);
        EXPECT_EQ(manager()->getCurrentTime(), 0) << "nothing plays on";
        EXPECT_FALSE(isModified());
    }
}

TEST_F(FirstUse, EveryQuickClickOnABarButtonIsOneCommand)
{
    app->IdleAction(0);
    TGadgetWindow* toolbar = nullptr;
    for (TDockableControlBar* b : app->getHarbor()->Bars())
        if (b->GetWindowText() == "Toolbar")
            toolbar = b;
    ASSERT_NE(toolbar, nullptr);
    // The button is found by the id of its command, and the clicks go 4 pixels inside its corner,
    // so the test does not depend on the layout of the bar.
    const TRect r = toolbar->GadgetWithId(25005)->GetBounds();
    const HWND bar = toolbar->GetHandle();
    const auto rectangles = [&] { return manager()->getCurrentLayer()->children().size(); };
    // Quick clicks come as a press, then a double click, then a press again...
    for (int i = 0; i < 10; ++i) {
        // Even rounds send a press and odd ones a double click. If the bar ignored double clicks,
        // only 5 of the 10 rectangles would appear.
        simulateMouse(bar, i % 2 ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, r.left + 4, r.top + 4);
        simulateMouse(bar, WM_LBUTTONUP, r.left + 4, r.top + 4, MK_LBUTTON);
        PumpWaitingMessages();
    }
    EXPECT_EQ(rectangles(), 10u);
}

// Counts over all groups, but only scripts triggered by the scene start. An element without such a
// table gives 0.
std::size_t scriptCount(DesignElement* element)
{
    std::size_t count = 0;
    if (ScriptTable* table = element->findScriptTable(TriggerEvents::SceneStart))
        for (ScriptGroup* group : table->groups())
            count += group->scripts().size();
    return count;
}

TEST_F(FirstUse, TheActionMenuOffersWhatTheTargetCanTakeAndEveryChoiceCanBeSaved)
{
    struct Case {
        const char* what;
        std::function<Actor*()> make; // none: the scene
        // Samples of ids that must be disabled or enabled for this target, not the full menu.
        std::set<UINT> greyed, offered; // some of each
    };
    const Case cases[] = {
        {"multi-line text", [] { return new MultiLineTextActor(RGB(0, 0, 0), 10, 10, 120, 60); }, {23025, 23031, 23005, 23012}, {23001, 23030, 23010, 23013, 23007}},
        {"single-line text", [] { return new TextActor(gbText(u8"文字"), RGB(0, 0, 0), 10, 10, 80, 20); }, {23030, 23026, 23036}, {23005, 23025, 23008}},
        {"rectangle", [] { return new RectangleActor(RGB(255, 0, 0), 10, 10, 40, 30); }, {23026, 23005, 23022}, {23003, 23006, 23011}},
        {"ellipse", [] { return new EllipseActor(RGB(255, 0, 0), 10, 10, 40, 30); }, {23012, 23015}, {23026, 23025}},
        {"image", [] { return new ImageActor("a.png", false, 10, 10, 40, 30); }, {23003, 23027}, {23012}},
        {"image cycle", [] { return new ImageCycleActor("f", "png", 3, 100, false, 10, 10, 40, 30, false); }, {23021}, {23027, 23018}},
        {"audio", [] { return new ImageCycleActor("s.wav", "", 1, 100, false, 10, 10, 40, 30, true); }, {23001, 23027}, {23022, 23021}},
        {"scene", {}, {23031, 23032}, {23013, 23011, 23007}},
    };
    auto* sequencer = manager()->getSequencerWindow();
    Scene* scene = manager()->getStage();
    MessageBoxRecorder boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Actor* actor = c.make ? c.make() : nullptr;
        // Actor and Scene pointers have no common type for the conditional without the cast.
        DesignElement* owner = actor ? static_cast<DesignElement*>(actor) : scene;
        if (actor)
            manager()->getCurrentLayer()->appendChild(actor);
        // A null target stands for the scene, as the last row needs.
        manager()->setTargetContainer(actor);
        // This menu is built only to read which commands are enabled; the choices below go through
        // the menu that the sequencer opens itself.
        HMENU menu = CreatePopupMenu();
        buildActionMenu(menu);
        std::map<UINT, bool> commands = menuItems(menu);
        DestroyMenu(menu);
        // Looking up an id that the menu lacks gives false and adds it to the map, so the loop
        // below tries that id too.
        for (UINT id : c.greyed)
            EXPECT_FALSE(commands[id]) << id;
        for (UINT id : c.offered)
            EXPECT_TRUE(commands[id]) << id;
        // Each new action passes its trigger dialog with OK.
        DialogDriver triggers;
        triggers.answerOthers([](DialogTester& t) { t.press(IDOK); });
        std::size_t made = 0;
        for (const auto& [id, enabled] : commands) {
            const std::size_t before = scriptCount(owner);
            PopupMenuRecorder popups;
            // Greyed ids are chosen as well, to show that the command behind them does nothing
            // even when it is picked.
            popups.choose(id);
            sequencer->SendMessage(WM_COMMAND, CM_NEWACTION, 0);
            PumpWaitingMessages();
            // A greyed choice makes nothing; an enabled one makes its script, unless a
            // value dialog behind the trigger dialog refuses the bare OK and cancels it.
            if (enabled)
                EXPECT_LE(scriptCount(owner), before + 1) << id;
            else
                EXPECT_EQ(scriptCount(owner), before) << id;
            made += scriptCount(owner) - before;
            // Checked after each choice, so a design that could not be saved is traced to the
            // action that caused it.
            EXPECT_TRUE(manager()->checkDesign()) << id;
        }
        // The loop also accepts an enabled choice that makes nothing, so this makes sure that at
        // least one script was made for the target.
        EXPECT_GT(made, 0u) << "no choice made its script";
        EXPECT_TRUE(boxes.calls().empty());
    }
    // The actors and scripts of all rows are still in the same design, so this single save covers
    // them together.
    FileDialogDriver dialog;
    dialog.answer(home() + "/actions.tvd");
    frame->SendMessage(WM_COMMAND, 24334);
    EXPECT_EQ(app->designPath(), home() + "/actions.tvd");
    EXPECT_TRUE(boxes.calls().empty());
}

using StudioSettings = AppTest;

// The rows show the limits of the grid size: 1 and 400 are taken, while 0, 401 and -7 give the
// default of 10. For "37 px" the leading number counts. The 20-digit size does not fit 64 bits and
// must also give 10. Of the flags only 0 turns snap and grid off; -1, 2, 5, an empty value and
// 4294967297, which is 2^32 + 1, leave them on.
TEST_F(StudioSettings, ValuesOutOfTheirRangeFallBackToTheDefault)
{
    struct Case {
        const char* size;
        LONG grid; // the grid size read from it
        const char* flag;
        bool on; // snap and visible read from it
    } cases[] = {
        {"-7", 10, "-1", true},  {"0", 10, "0", false},   {"1", 1, "1", true},
        {"37 px", 37, "2", true}, {"400", 400, "1", true}, {"401", 10, "5", true},
        {"99999", 10, "", true}, {"99999999999999999999", 10, "4294967297", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // Written before the studio starts, because it reads the grid settings while starting.
        writeSettings("tavu.ini", utf8Text(u8"[网格]\n大小=") + c.size + "\nsnap=" + c.flag + "\nvisible=" + c.flag + "\n");
        auto app = start();
        StageSlateCore* core = app->getProductionManager()->getStageCore();
        SIZE grid;
        core->getGridSize(grid);
        EXPECT_EQ(grid.cx, c.grid);
        EXPECT_EQ(core->isSnapOn(), c.on);
        EXPECT_EQ(core->isGridVisible(), c.on);
        // The studio is ended and its remaining messages are handled before the next row writes
        // new settings and starts another.
        app.reset();
        PumpWaitingMessages();
    }
    // A day number is positive: anything else is no recorded check.
    writeSettings("tavu.ini", utf8Text(u8"[版本]\nlastChecked=-7\n"));
    EXPECT_EQ(Installation("tavu.ini").reminderState(), 0);
}

} // namespace
