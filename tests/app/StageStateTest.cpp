// The stage and the timeline in the studio show the model's state at the shown time: a
// bar nudged by the arrow keys moves its script, a change of one actor keeps the scripts
// of every element that animates the stage, the event chosen again keeps the time, and
// a drag on the stage takes the actor's path with it.

#include "platform/owl/Dialog.h"
#include "app/AppTestSupport.h"

#include "app/StudioProductionManager.h"
#include "app/windows/TavuSplitter.h"
#include "framework/observers/Modified.h"
#include "framework/undo/ChangeManager.h"
#include "model/actors/RectangleActor.h"
#include "model/tree/GroupActor.h"
#include "model/scripts/PropertyAnimation.h"
#include "model/scripts/ScriptGroup.h"
#include "model/scripts/ScriptTable.h"
#include "model/scripts/WaypointScript.h"
#include "model/tree/Layer.h"
#include "model/tree/Scene.h"
#include "platform/gdi/Dc.h"
#include "platform/owl/FrameWindow.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/Menu.h"
#include "platform/win32/MessageBox.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowPeer.h"
#include "sequencer/core/TimelineScale.h"
#include "sequencer/icons/ScriptIcon.h"
#include "sequencer/icons/ScriptIconFactory.h"
#include "sequencer/window/ScriptView.h"
#include "sequencer/window/SequencerWindow.h"
#include "slate/core/WindowServices.h"
#include "stage/core/StageSlateCore.h"
#include "stage/icons/ActorIcon.h"
#include "stage/icons/ContainerActorIcon.h"

#include <QImage>

#include <chrono>

namespace {

// Menu command that addWaypoint picks. If it named another action, the cast at the end of
// addWaypoint would give null and the tests would stop at their ASSERT_NE.
constexpr UINT waypointAction = 23001;

// Runs the tests against a whole started program. Input goes in as window messages and commands,
// and results are read back from the model, the icons and the window images.
class StageStateTest : public AppTest {
protected:
    // A fatal failure here keeps the test body from running, so tests may use sequencer without a
    // check. The 4000 ms scene leaves room for bars of 0 to 1000 ms and for seeks to 2000 ms.
    void SetUp() override
    {
        AppTest::SetUp();
        app = start();
        manager = app->getProductionManager();
        sequencer = dynamic_cast<SequencerWindow*>(app->getSplitter()->getSequencerPane());
        ASSERT_NE(sequencer, nullptr);
        scene()->setDuration(4000);
    }
    void TearDown() override
    {
        // The program ends before the base fixture is torn down. manager and sequencer point into
        // it and must not be used after this line.
        app.reset();
        AppTest::TearDown();
    }

    Scene* scene() { return manager->getStage(); }
    // The actor measures 40 by 30, so one placed at (10, 10) reaches to (50, 40); the drags below
    // choose their press points by that. Tests hand the actor to the layer and never delete it.
    RectangleActor* placeActor(int x, int y)
    {
        auto* actor = new RectangleActor(RGB(0, 0, 255), x, y, 40, 30);
        manager->getCurrentLayer()->appendChild(actor);
        return actor;
    }
    // A waypoint of the target from the sequencer pane's action menu; its bar is selected.
    WaypointScript* addWaypoint(Actor* actor)
    {
        // The command works on the target, so the target is set first. The dialog's answer and the
        // menu choice are also set up beforehand, because SendMessage returns only when the
        // command has been handled. The result is null if the actor's first scene-start script is
        // not a waypoint.
        manager->setTargetContainer(actor);
        DialogDriver triggers;
        triggers.answer([](DialogTester& t) { t.press(IDOK); });
        PopupMenuRecorder menus;
        menus.choose(waypointAction);
        sequencer->SendMessage(WM_COMMAND, CM_NEWACTION, 0);
        PumpWaitingMessages();
        return dynamic_cast<WaypointScript*>(actor->firstScript(TriggerEvents::SceneStart));
    }
    // A fade to nothing from 0 to 1000 ms of target, held by holder.
    static PropertyAnimation* fadeOut(DesignElement* holder, Actor* target)
    {
        // Holder and target may be different elements, and the scene can be a holder too. Tests
        // rely on this to have an actor's brightness governed by a script that the actor does not
        // hold itself.
        auto* fade = new PropertyAnimation(PropertyKinds::Brightness);
        fade->setTarget(target);
        fade->setStartTime(0);
        fade->setEndTime(1000);
        fade->setTargetValue(0);
        holder->addScript(TriggerEvents::SceneStart, fade);
        return fade;
    }
    HWND timelineWindow() { return sequencer->getScriptView()->GetHandle(); }
    static void send(HWND window, UINT message, WPARAM w, int x, int y)
    {
        // The casts keep the low 16 bits, so negative coordinates survive the packing: -740
        // travels as 64796 and is -740 again when read as a signed 16-bit value. The drag off the
        // page needs this.
        SendMessage(window, message, w, MAKELPARAM(WORD(x), WORD(y)));
    }
    static void key(HWND window, UINT virtualKey) { SendMessage(window, WM_KEYDOWN, virtualKey, 1); }
    // A left-button drag from one device point to another, through a middle point.
    static void drag(HWND window, POINT from, POINT to)
    {
        // With from equal to to this is a plain click, and several tests use it so. The release
        // carries 0 because the button is no longer down by then. Pumping at the end lets posted
        // messages and paints finish before the caller checks anything.
        send(window, WM_LBUTTONDOWN, MK_LBUTTON, from.x, from.y);
        send(window, WM_MOUSEMOVE, MK_LBUTTON, (from.x + to.x) / 2, (from.y + to.y) / 2);
        send(window, WM_MOUSEMOVE, MK_LBUTTON, to.x, to.y);
        send(window, WM_LBUTTONUP, 0, to.x, to.y);
        PumpWaitingMessages();
    }
    // The bar's pixels and its script's times agree.
    static void expectBarShowsScript(Script* script)
    {
        // The icon is looked up on each call, not kept by the caller. A failed ASSERT leaves only
        // this helper, and the calling test goes on.
        ScriptIcon* bar = findScriptIcon(script);
        ASSERT_NE(bar, nullptr);
        RECT bounds;
        bar->getBounds(bounds);
        EXPECT_EQ(bounds.left, TimelineScale::toPixels(script->getStartTime()));
        EXPECT_EQ(bounds.right, TimelineScale::toPixels(script->getEndTime()));
    }
    StageSlateCore* stage() { return manager->getStageCore(); }
    HWND stageWindow() { return app->getStageWindow()->GetHandle(); }
    // A logical stage point as a point of the stage window.
    POINT onStage(int x, int y)
    {
        // The conversion uses the mapping the stage's DC has at the moment of the call, so the
        // same logical point can give another device point once the stage's origin has moved.
        // Without a DC the point comes back unconverted.
        POINT p{x, y};
        if (TDC* dc = stage()->services()->getDC())
            dc->LPtoDP(&p);
        return p;
    }
    // The stage window's backing image as it is, and as a whole repaint makes it.
    QImage shownStage() { return windowSurface(stageWindow())->copy(); }
    // UpdateWindow paints before it returns, so the copy holds the finished repaint. The repaint
    // also wipes out stale pixels, so a test looking for those must call shownStage first.
    QImage repaintedStage()
    {
        InvalidateRect(stageWindow(), nullptr, TRUE);
        UpdateWindow(stageWindow());
        return shownStage();
    }
    // Two seeks forward by a second from the start, as the sequencer's buttons make them.
    void seekToTwoSeconds()
    {
        // Ends at 2000 ms, a full second after fadeOut's script is over, so a faded actor must
        // show brightness 0 there.
        manager->setCurrentTime(0);
        sequencer->SendMessage(WM_COMMAND, CM_SIMFORWARD, 0);
        sequencer->SendMessage(WM_COMMAND, CM_SIMFORWARD, 0);
    }
    int brightness(Actor* actor) { return actor->getCurrentProperty(ActorProperties::Brightness); }

    std::unique_ptr<tavuApp> app;
    // Both pointers are borrowed from app and are set in SetUp once it has started.
    StudioProductionManager* manager = nullptr;
    SequencerWindow* sequencer = nullptr;
};

// One nudge each way must bring the times back to exactly 0 and 1000, which shows that both keys
// move by the same amount. The second half checks how the nudges are recorded for undo.
TEST_F(StageStateTest, ABarNudgedByTheArrowKeysMovesItsScriptInOneUndoStep)
{
    RectangleActor* actor = placeActor(100, 50);
    WaypointScript* waypoint = addWaypoint(actor);
    ASSERT_NE(waypoint, nullptr);
    // A click at x 40 falls on the bar, which starts at time 0.
    drag(timelineWindow(), {40, 10}, {40, 10});
    ASSERT_TRUE(findScriptIcon(waypoint)->isSelected());
    ASSERT_EQ(waypoint->getStartTime(), 0);

    key(timelineWindow(), VK_RIGHT);
    EXPECT_GT(waypoint->getStartTime(), 0);
    EXPECT_GT(waypoint->getEndTime(), 1000);
    expectBarShowsScript(waypoint);
    key(timelineWindow(), VK_LEFT);
    EXPECT_EQ(waypoint->getStartTime(), 0);
    EXPECT_EQ(waypoint->getEndTime(), 1000);
    expectBarShowsScript(waypoint);

    key(timelineWindow(), VK_RIGHT);
    key(timelineWindow(), VK_RIGHT);
    // If one key moves the bar by s, this is 2s and a single undo must leave s. Had both keys
    // shared a step, the undo would give 0; had it done nothing, the start would still equal
    // twice. The two strict comparisons rule out both.
    const std::int32_t twice = waypoint->getStartTime();
    app->CmUndo();

    EXPECT_LT(waypoint->getStartTime(), twice);
    EXPECT_GT(waypoint->getStartTime(), 0) << "one key, one step";
    expectBarShowsScript(waypoint);
}

// Dragging a handle changes only the bar's end. The key pressed afterwards must act on the bar as
// a whole and not go on moving that end.
TEST_F(StageStateTest, AnArrowKeyAfterABarsEndWasDraggedMovesTheBar)
{
    RectangleActor* actor = placeActor(100, 50);
    WaypointScript* waypoint = addWaypoint(actor);
    ASSERT_NE(waypoint, nullptr);
    drag(timelineWindow(), {40, 10}, {40, 10});
    ScriptIcon* bar = findScriptIcon(waypoint);
    ASSERT_TRUE(bar->isSelected());
    RECT bounds;
    bar->getBounds(bounds);
    // The right edge's handle, in the middle of the bar's height.
    drag(timelineWindow(), {bounds.right - 2, (bounds.top + bounds.bottom) / 2}, {bounds.right + 38, (bounds.top + bounds.bottom) / 2});
    // The start is still 0, so this end is also the bar's length, and the later check compares the
    // length with it.
    const std::int32_t end = waypoint->getEndTime();
    ASSERT_EQ(waypoint->getStartTime(), 0);
    ASSERT_GT(end, 1000) << "the end was dragged";

    key(timelineWindow(), VK_RIGHT);
    EXPECT_GT(waypoint->getStartTime(), 0) << "the bar moved";
    EXPECT_EQ(waypoint->getEndTime() - waypoint->getStartTime(), end) << "its length kept";
    expectBarShowsScript(waypoint);
}

// Two fades are chained: holder's script fades the first actor and the scene's script fades
// holder. Neither actor holds the script that sets its own brightness, so a change to it that
// replayed only its own scripts would bring the brightness back.
TEST_F(StageStateTest, AnActorFadedByAnotherKeepsItsStateAfterARenameAMoveAndItsUndo)
{
    RectangleActor* faded = placeActor(20, 20);
    RectangleActor* holder = placeActor(200, 20);
    fadeOut(holder, faded);
    fadeOut(scene(), holder);
    seekToTwoSeconds();
    ASSERT_EQ(brightness(faded), 0) << "the seek showed the fade";
    ASSERT_EQ(brightness(holder), 0);

    faded->setName(gbText(u8"淡出"));
    EXPECT_EQ(brightness(faded), 0) << "after the rename";
    int x = 0, y = 0;
    faded->getPosition(x, y);
    // Recorded for undo, and it moves the actor from x 20 to 50.
    faded->setPosition(x + 30, y, Actor::Record, true);
    EXPECT_EQ(brightness(faded), 0) << "after the move";
    holder->setName(gbText(u8"执行者"));
    EXPECT_EQ(brightness(holder), 0) << "a scene's script kept too";
    // A single undo has to take back the move although holder was renamed after it, so the test
    // counts on setName adding no undo step.
    app->CmUndo();
    faded->getPosition(x, y);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(brightness(faded), 0) << "after the undo";
    EXPECT_EQ(brightness(holder), 0);
}

TEST_F(StageStateTest, TheShownEventChosenAgainKeepsTheStageAtTheCurrentTime)
{
    RectangleActor* faded = placeActor(20, 20);
    fadeOut(placeActor(200, 20), faded);
    seekToTwoSeconds();
    ASSERT_EQ(brightness(faded), 0);
    // Cleared after the actors, the script and the seek, so that the last check speaks for
    // setTriggerEvent alone.
    setModified(false);

    manager->setTriggerEvent(manager->getTriggerEvent());
    EXPECT_EQ(manager->getCurrentTime(), 2000);
    EXPECT_EQ(brightness(faded), 0);
    EXPECT_FALSE(isModified());
}

// The press at (20, 20) lies inside the actor, and the drag covers (110, 70). The actor goes from
// (10, 10) to (120, 80) and the waypoint from (30, 30) to (140, 100), keeping its offset of (20,
// 20). One undo must bring back both.
TEST_F(StageStateTest, ADraggedActorTakesItsPathAlongInOneUndoStep)
{
    RectangleActor* actor = placeActor(10, 10);
    WaypointScript* waypoint = addWaypoint(actor);
    ASSERT_NE(waypoint, nullptr);
    waypoint->setWaypointPosition(30, 30, PathScript::Store);
    manager->setTargetContainer(nullptr);
    PumpWaitingMessages();

    drag(stageWindow(), onStage(20, 20), onStage(130, 90));
    int x = 0, y = 0, wx = 0, wy = 0;
    actor->getPosition(x, y);
    waypoint->getWaypointPosition(wx, wy);
    ASSERT_EQ(x, 120) << "the drag moved the actor";
    EXPECT_EQ(y, 80);
    EXPECT_EQ(wx, 140) << "and its waypoint by as much";
    EXPECT_EQ(wy, 100);

    app->CmUndo();
    actor->getPosition(x, y);
    waypoint->getWaypointPosition(wx, wy);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 10);
    EXPECT_EQ(wx, 30);
    EXPECT_EQ(wy, 30);
}

// A drag far up and to the left, then its undo, must leave three things in agreement: the mapping
// from logical to device points, the pixels on screen and the place where a click finds the actor.
TEST_F(StageStateTest, AnOffPageDragUndoneDrawsAndHitTestsTheStageAtOneOrigin)
{
    constexpr UINT newRectangle = 25005;
    app->GetMainWindow()->SendMessage(WM_COMMAND, newRectangle);
    Actor* actor = manager->getCurrentLayer()->children()[0];
    manager->setTargetContainer(nullptr);
    stage()->selection().clear(nullptr);
    PumpWaitingMessages();
    // Taken before the drag, as the reference for the mapping after the undo. A stage left
    // scrolled would give another device point for (10, 10).
    const POINT corner = onStage(10, 10);

    // The shift is (-790, -530), which takes the actor from (10, 10) to (-780, -520).
    drag(stageWindow(), onStage(50, 20), onStage(50 - 790, 20 - 530));
    int x = 0, y = 0;
    actor->getPosition(x, y);
    ASSERT_EQ(x, -780) << "dragged off the page";
    ASSERT_EQ(y, -520);
    app->CmUndo();
    PumpWaitingMessages();
    actor->getPosition(x, y);
    ASSERT_EQ(x, 10);

    // Copied before repaintedStage runs, since that repaint would remove the very leftovers the
    // comparison looks for.
    const QImage shown = shownStage();
    EXPECT_TRUE(shown == repaintedStage()) << "no stale pixels left";
    const POINT drawn = onStage(10, 10);
    EXPECT_EQ(drawn.x, corner.x) << "the page back where it was";
    EXPECT_EQ(drawn.y, corner.y);
    // The mask drops the alpha byte, so this compares the colour alone with black.
    EXPECT_EQ(shown.pixel(drawn.x, drawn.y) & 0xFFFFFF, 0u) << "the outline is drawn where a click hits the actor";
    // With the selection emptied, only the click that follows can make the icon selected.
    stage()->selection().clear(nullptr);
    drag(stageWindow(), onStage(50, 20), onStage(50, 20));
    EXPECT_TRUE(findActorIcon(actor)->isSelected()) << "a click where it is drawn selects it";
}

// Whether the row of pixels from a to b (device points, one row) holds some that the
// stage's background does not.
bool rowMarked(const QImage& image, POINT a, POINT b, const QImage& without)
{
    // Only a.y picks the row and b.y is not read. Both ends are included, and if a lies to the
    // right of b the loop never runs and the answer is false.
    for (int x = a.x; x <= b.x; ++x)
        if (image.pixel(x, a.y) != without.pixel(x, a.y))
            return true;
    return false;
}

// The mouse messages are sent one by one instead of through drag, so that the window images can be
// copied while the button is still down.
TEST_F(StageStateTest, DragsShowTheirFramesMidWayAndABarsDragIsOneUndoStep)
{
    RectangleActor* actor = placeActor(10, 10);
    WaypointScript* waypoint = addWaypoint(actor);
    ASSERT_NE(waypoint, nullptr);
    manager->setTargetContainer(nullptr);
    stage()->selection().clear(nullptr);
    PumpWaitingMessages();
    // Taken with nothing targeted or selected. The actor ends at y 40, so the row at y 50 holds
    // plain background here, and a difference found there midway comes from the drag.
    const QImage before = repaintedStage();

    const POINT from = onStage(30, 25), to = onStage(80, 65);
    send(stageWindow(), WM_LBUTTONDOWN, MK_LBUTTON, from.x, from.y);
    send(stageWindow(), WM_MOUSEMOVE, MK_LBUTTON, from.x + 5, from.y + 5);
    send(stageWindow(), WM_MOUSEMOVE, MK_LBUTTON, to.x, to.y);
    PumpWaitingMessages();
    const QImage midway = shownStage();
    // The frame of the actor's rectangle moved by (50, 40): its top edge from (60, 50).
    EXPECT_TRUE(rowMarked(midway, onStage(62, 50), onStage(100, 50), before)) << "the actor's frame follows the mouse";
    send(stageWindow(), WM_LBUTTONUP, 0, to.x, to.y);
    PumpWaitingMessages();
    int x = 0, y = 0;
    actor->getPosition(x, y);
    EXPECT_EQ(x, 60);

    // The actor becomes the target again so that the timeline shows its waypoint's bar.
    manager->setTargetContainer(actor);
    PumpWaitingMessages();
    ScriptIcon* bar = findScriptIcon(waypoint);
    ASSERT_NE(bar, nullptr);
    RECT bounds;
    bar->getBounds(bounds);
    const int row = (bounds.top + bounds.bottom) / 2;
    const QImage still = windowSurface(timelineWindow())->copy();
    send(timelineWindow(), WM_LBUTTONDOWN, MK_LBUTTON, 40, row);
    send(timelineWindow(), WM_MOUSEMOVE, MK_LBUTTON, 45, row);
    // The pointer is now 40 pixels right of the press, so the frame should run from bounds.left +
    // 40 to bounds.right + 40. The check below looks 2 pixels inside each end.
    send(timelineWindow(), WM_MOUSEMOVE, MK_LBUTTON, 80, row);
    PumpWaitingMessages();
    const QImage dragging = windowSurface(timelineWindow())->copy();
    EXPECT_TRUE(rowMarked(dragging, {bounds.left + 42, bounds.top}, {bounds.right + 38, bounds.top}, still))
        << "the bar's frame follows the mouse";
    send(timelineWindow(), WM_LBUTTONUP, 0, 80, row);
    PumpWaitingMessages();
    // 40 pixels of drag stand for 500 ms. One undo must then go straight back to 0, so the moves
    // on the way may not leave steps of their own.
    EXPECT_EQ(waypoint->getStartTime(), 500);
    app->CmUndo();
    EXPECT_EQ(waypoint->getStartTime(), 0) << "one undo step";
    EXPECT_EQ(waypoint->getEndTime(), 1000);
}

// Seconds that step takes, with the paints the event loop makes after it.
template <class Step>
double secondsOf(Step&& step)
{
    // steady_clock is unaffected by changes to the system time. Painting is deferred to the
    // message loop, so the pump belongs inside the measured span.
    const auto start = std::chrono::steady_clock::now();
    step();
    PumpWaitingMessages();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each large run has four times the elements of its small one. Linear cost gives a ratio near 4
// and quadratic cost one near 16, so the limit of 8 tells them apart without depending on the
// machine's speed.
TEST_F(StageStateTest, UngroupingAndAppendingCostInProportionToTheirSize)
{
    // The group is filled, appended and painted before the clock starts, so only the ungrouping is
    // measured.
    auto ungroup = [&](int count) {
        auto* group = new GroupActor();
        for (int i = 0; i < count; ++i)
            group->appendChild(new RectangleActor(RGB(0, 0, 255), i % 700, i % 500, 20, 10));
        manager->getCurrentLayer()->appendChild(group);
        PumpWaitingMessages();
        auto* icon = dynamic_cast<ContainerActorIcon*>(findActorIcon(group));
        // Set up before the command because ungrouping asks for a confirmation.
        MessageBoxRecorder boxes;
        boxes.answer(IDYES);
        const double seconds = secondsOf([&] { icon->onCommand(stage(), ActorCommands::Ungroup); });
        EXPECT_EQ(manager->getCurrentLayer()->children().size(), std::size_t(count));
        // An empty production for the next run. Otherwise the layer would still hold the first 500
        // actors and the count after the second run would be 2500, not 2000.
        manager->replaceProduction(manager->newProduction());
        return seconds;
    };
    auto append = [&](int count) {
        // Fetched on every call because replaceProduction puts another production, with its own
        // layer, in place. Here the actors join a layer already on the stage one at a time, unlike
        // the group above, which is filled first.
        CompositeActor* layer = manager->getCurrentLayer();
        const double seconds = secondsOf([&] {
            for (int i = 0; i < count; ++i)
                layer->appendChild(new RectangleActor(RGB(0, 0, 255), i % 700, i % 500, 20, 10));
        });
        manager->replaceProduction(manager->newProduction());
        return seconds;
    };
    const double ungroupSmall = ungroup(500), ungroupLarge = ungroup(2000);
    EXPECT_LT(ungroupLarge, 8 * ungroupSmall) << ungroupSmall << " s for 500, " << ungroupLarge << " s for 2000";
    const double appendSmall = append(1000), appendLarge = append(4000);
    EXPECT_LT(appendLarge, 8 * appendSmall) << appendSmall << " s for 1000, " << appendLarge << " s for 4000";
}

} // namespace
