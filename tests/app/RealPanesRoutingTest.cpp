// The routing of every command and menu item with the real stage window and sequencer
// pane: an enabled command does its work.

#include "AppTestSupport.h"
#include "MenuItems.h"
#include "RoutingTestSupport.h"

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

using namespace routing;


// Commands whose work is not built yet: disabled with the real panes.
const std::set<UINT> notBuiltCommands = {};

// Walks the ids found in the studio's menus, accelerators, button bars and context menus and
// demands that each enabled one has a visible effect, is named as tested elsewhere, or fails the
// test. The ids come from the live resources and windows, while the expected effects sit in maps
// from id to check, so a new menu item without an entry is reported. The checks of one test share
// one studio, one layer and one rectangle and run in ascending id order, so a check must leave the
// rectangle in the layer for those after it. Selection and recorded boxes are reset between
// checks; added actors may stay.
class RealPanesRoutingTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The undo history is static and outlives a single app, so it is emptied before the start
        // and again after the app is gone; steps of one test must not make undo or redo available
        // in the next.
        ChangeManager::discardHistory();
        app = start();
        frame = app->GetMainWindow();
        // The frame is shown and its waiting messages handled first, so that the panes have their
        // real sizes before the tests click into them by position.
        frame->ShowWindow(SW_SHOW);
        PumpWaitingMessages();
        manager = app->getProductionManager();
        stage = app->getStageWindow()->GetHandle();
        // Position (100, 50) and size 40 by 30: the rectangle reaches to (140, 80), which is why
        // the page point (120, 60) used below hits it.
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
    // Asks the frame for the command's state without sending the command, so it can be called
    // before a check without changing anything.
    bool enabled(UINT id)
    {
        TCommandState state(id, frame->GetHandle());
        frame->UpdateCommand(state);
        return state.enabled;
    }
    // Turns page coordinates into the client pixels a mouse message carries, using the stage DC's
    // current mapping. The result is a snapshot: after scrolling or a change of mapping the point
    // has to be converted again.
    POINT onStage(POINT page)
    {
        manager->getStageCore()->services()->getDC()->LPtoDP(&page, 1);
        return page;
    }
    void rightClick(HWND window, POINT p)
    {
        simulateMouse(window, WM_RBUTTONDOWN, p.x, p.y);
        simulateMouse(window, WM_RBUTTONUP, p.x, p.y, MK_RBUTTON);
        // Whatever the click posted is handled before returning, so the caller can look at the
        // outcome at once.
        PumpWaitingMessages();
    }
    // Replaces the selection instead of adding to it; null leaves nothing selected. The actor must
    // already be in the layer, since its icon is looked up on the stage.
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
            // The list is held to both ways: a greyed item must be in notBuilt and an enabled one
            // must not be, so an entry left behind after the item starts working fails too.
            if (!on) {
                EXPECT_TRUE(notBuilt.count(id)) << "greyed without a reason";
                continue;
            }
            EXPECT_FALSE(notBuilt.count(id)) << "its work is not built";
            // These need only be enabled here. The skip comes ahead of the lookup, so they need no
            // entry in checks.
            if (testedOnTheirOwn.count(id))
                continue;
            const auto check = checks.find(id);
            if (check == checks.end()) {
                // A missing check is recorded and the walk goes on, so one run names all the items
                // that lack one.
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
    // A set, because the same command can sit in a menu, on a key and on a button; it is then
    // checked once. Its ascending order is also the order in which the checks run.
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
    // Counts on the loop below having cleared the recorder for this id; a box left from an earlier
    // command would make the count 2. A failed ASSERT leaves only this lambda, not the check that
    // called it.
    const auto oneBox = [&](const char8_t* caption) {
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].utf8Caption(), utf8Text(caption));
    };
    // Builds a check for one id, as the helpers below do. The id is captured by value because the
    // parameter is gone by the time the check runs; the rest is captured by reference and lives
    // until the test ends. The count is compared before and after, since actors of earlier checks
    // stay in the layer.
    const auto newActor = [&](UINT id) {
        return [&, id] {
            const auto before = actors();
            command(id);
            EXPECT_EQ(actors(), before + 1);
        };
    };
    // The design has never been saved, so these commands first ask for that. Answering No ends the
    // command at the box, and no file dialog has to be served.
    const auto mediaGuard = [&](UINT id) {
        return [&, id] {
            boxes.answer(IDNO);
            command(id);
            oneBox(u8"先保存作品");
        };
    };
    // Sets the time itself, so the result does not depend on where an earlier check left it. From
    // 2000, command 3333 steps back to 1000 and 3334 forward to 3000, while 3332 goes to 0; 3335
    // goes from 0 to 10000.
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
            // One neighbour goes in at index 0 and one at the end, so the rectangle has room in
            // both directions and a single step cannot be stopped by the edge of the list.
            auto* below = new RectangleActor(0, 5, 5, 10, 10);
            auto* above = new RectangleActor(0, 5, 5, 10, 10);
            layer()->insertChild(below, 0);
            layer()->appendChild(above);
            const int at = layer()->children().indexOf(rectangle);
            select(rectangle);
            command(id);
            const int last = int(layer()->children().size()) - 1;
            // A step of 1 or -1 is an offset, but 2 and -2 stand for the last and the first place.
            // With only the rectangle in the layer before, it starts at 1 of 0 to 2: steps 1 and 2
            // both give 2, and -1 and -2 both give 0. With more actors the far moves differ from
            // the single ones.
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
        // The paste puts its copy at the end of the layer. Selecting that copy before the cut is
        // what lets the rectangle survive, as the last line of the check confirms.
        select(layer()->children().back());
        command(24322);
        EXPECT_EQ(actors(), before);
        EXPECT_TRUE(layer()->children().contains(rectangle));
    };
    // The proof is the check mark the frame reports afterwards, asked for through a new state
    // object because the one used for the enabled test was filled before the command ran.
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
            // The loop has selected the rectangle, which has no alignment to look at, so the new
            // text takes its place before the command is sent.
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
             // Playback is stopped again so that the checks after this one do not run against a
             // moving time.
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
             // The command toggles, so the check compares with the mode found and needs no
             // assumption about the initial one.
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
        {11873, newActor(11873)},
        {11871,
         [&] {
             const auto before = actors();
             command(11871);
             EXPECT_EQ(actors(), before + 2) << "the menu and its description box";
         }},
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
             // Moved changes nothing when undone, so the model stays as it is for later checks.
             // Recording it guarantees a step to undo, and the redo it leaves behind proves that
             // the undo ran.
             ChangeManager::instance()->record(std::make_unique<Moved>());
             ASSERT_TRUE(enabled(24321));
             command(24321);
             EXPECT_TRUE(ChangeManager::instance()->canRedo());
         }},
        {24329,
         [&] {
             ChangeManager::instance()->record(std::make_unique<Moved>());
             // Undoing the step just recorded makes it the one to redo; the redo then uses it up
             // and canRedo turns false.
             ChangeManager::instance()->undo();
             ASSERT_TRUE(enabled(24329));
             command(24329);
             EXPECT_FALSE(ChangeManager::instance()->canRedo());
         }},
        {24325,
         [&] {
             // Cancel keeps the rectangle, which the ids after this one still need.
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
             // Ungrouping asks first, so Yes is queued before 11858. Without this second half the
             // rectangle would stay inside the group and the later checks, which look for it
             // directly in the layer, would fail.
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
    // Whether undo and redo are enabled depends on the history the earlier checks happened to
    // leave, so the loop does not demand it. Their own checks build the history first and then
    // assert it.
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
        // An earlier check may have selected a text, a group or nothing, so each id starts from
        // the rectangle and from an empty list of boxes.
        select(rectangle);
        if (laterCommands.count(id) || notBuiltCommands.count(id)) {
            EXPECT_FALSE(enabled(id));
        } else if (documentCommands.count(id) || testedOnTheirOwn.count(id)) {
            EXPECT_TRUE(enabled(id));
        } else if (const auto check = checks.find(id); check == checks.end()) {
            // An id found in none of the lists fails either way, and the message tells which kind
            // of entry it needs: a check if it is enabled, a reason if it is disabled.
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
    // The choice is queued before the click, because the menu opens and returns its answer while
    // the click is being handled. The recorder lives for one click, so a count of 1 means this
    // click opened one menu.
    const auto choose = [&](UINT id, POINT at) {
        PopupMenuRecorder popups;
        popups.choose(id);
        rightClick(stage, at);
        ASSERT_EQ(popups.shown().size(), 1u);
    };
    // A negative x marks a check of the vertical origin. So (500, 0) compares only getOriginX with
    // 500, and (-1, 500) compares only getOriginY with 500; the other number is not looked at.
    const auto origin = [&](UINT id, int x, int y) {
        return [&, id, x, y] {
            choose(id, onActor);
            EXPECT_EQ(x < 0 ? rectangle->getOriginY() : rectangle->getOriginX(), x < 0 ? y : x);
        };
    };

    // The actor's menu.
    {
        // This menu is filled only to read its ids and their states and is never shown. The checks
        // open the stage's own menu with a real right click.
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
                 // Cancel matters beyond this check: 23030 and the origin items have higher ids,
                 // run later and click on the same rectangle.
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
                 // A page this large leaves the stage something to scroll. The position after the
                 // first centring is the reference for the second, so no window size is built into
                 // the test; the last check rules out a centre at (0, 0), where the comparison
                 // would prove nothing.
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
        // The new action goes to the target container, so the rectangle is made the target before
        // the sequencer is asked for one.
        manager->setTargetContainer(rectangle);
        SequencerWindow* sequencer = manager->getSequencerWindow();
        PopupMenuRecorder actions;
        // CM_NEWACTION opens a menu of actions, and its choice has to be waiting when the command
        // is sent.
        actions.choose(23002);
        sequencer->SendMessage(WM_COMMAND, CM_NEWACTION, 0);
        PumpWaitingMessages();
        // Command 23009 above has already given the rectangle a scene start table, so the new
        // action is taken from the last group and not from the first.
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
                 // Five pixels inside the top left corner of the bar, in the script view's own
                 // coordinates. The bounds read before the walk still hold, since answering No
                 // leaves the bar in place.
                 rightClick(sequencer->getScriptView()->GetHandle(), {r.left + 5, r.top + 5});
                 ASSERT_EQ(boxes.calls().size(), 1u);
                 EXPECT_EQ(boxes.calls()[0].utf8Caption(), utf8Text(u8"删除动作"));
             }},
        };
        // The bar's editor and its trigger dialog have their own tests (tests/sequencer).
        walkMenu(items, checks, {}, [&] { boxes.clear(); }, {23003, 23004});
    }
}


} // namespace
