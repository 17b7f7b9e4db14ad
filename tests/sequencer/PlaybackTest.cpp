// The simulator on the test clock: scene time follows the clock from where play
// started, the step after the end stops, the seeks, the clock and the timeline's scroll.

#include "SequencerWindowSupport.h"

#include "sequencer/core/TimelineScale.h"
#include "sequencer/window/TLedWindow.h"
#include "sequencer/window/TimeScale.h"
#include "platform/window/Timers.h"

#include <chrono>
#include <thread>

namespace {

// Plays, stops and seeks a scene of 10 seconds under a clock that the tests move by hand, and
// compares the times shown with that clock. Commands go through the window as menu commands would,
// while manager records each time shown and the tick at which it was shown. Scene time comes from
// the clock's distance to the start of play, not from adding up frames. The later tests cover how
// the timeline, the ruler, the clock display and the track list follow the time, and the last one
// plays on real timers.
class Playback : public SequencerTest {
protected:
    void SetUp() override
    {
        SequencerTest::SetUp();
        scene()->setDuration(10000);
        scene()->setFrameInterval(40);
        // Comes after the changes to the scene, so that a flag found set later is the work of
        // playback or of a seek.
        setModified(false);
    }
    bool timerRuns() { return clock.hasTimer(window->GetHandle(), SIM_TIMER_ID); }
    // The scrolling span of the shown timeline in ms.
    int span() { return TimelineScale::toTime(window->getScriptView()->GetClientRect().Width()); }

    // Built with the fixture, so it is in place before SetUp runs. It starts at 5000 and not at 0,
    // which would reveal code that takes the clock's reading for the elapsed time.
    ManualClock clock{5000};
};

TEST_F(Playback, EveryStepShowsTheStartTimePlusTheClocksElapsedTimeThroughStalls)
{
    manager->setCurrentTime(1000);
    manager->shown.clear();
    const DWORD c0 = clock.now();
    command(CM_SIMPLAY);
    EXPECT_TRUE(manager->isPlaying());
    EXPECT_TRUE(timerRuns());

    // shown and ticks are matched by index below. Both must therefore be empty when the first step
    // comes.
    manager->ticks.clear();
    // A stall lets the clock run on without a step, and the following 40 ms bring one. After the
    // stall of 500 the scene must jump by about 540 ms at once and not in frames of 40.
    for (DWORD late : {0u, 0u, 7u, 0u, 500u, 0u, 23u, 0u}) {
        clock.stall(late);
        clock.advance(40);
    }
    ASSERT_GE(manager->shown.size(), 8u);
    std::int32_t largestStep = 0;
    for (std::size_t i = 0; i < manager->shown.size(); ++i) {
        // Each step is compared with the start of play and not with the step before, so an error
        // cannot build up unnoticed.
        EXPECT_EQ(manager->shown[i], 1000 + std::int32_t(manager->ticks[i] - c0)) << "step " << i;
        if (i > 0)
            largestStep = std::max(largestStep, manager->shown[i] - manager->shown[i - 1]);
    }
    EXPECT_GE(largestStep, 500) << "the stalled frame skips ahead";
    EXPECT_TRUE(stageInvalidated()) << "each step repaints the stage";
    EXPECT_FALSE(isModified());
}

TEST_F(Playback, TheStepAfterTheEndStopsAndLeavesTheFinalState)
{
    manager->setCurrentTime(9900);
    command(CM_SIMPLAY);
    manager->shown.clear();
    clock.advance(40);
    clock.advance(40);
    clock.advance(40); // 10020, shown as the end
    EXPECT_EQ(manager->shown, (std::vector<std::int32_t>{9940, 9980, 10000}));
    // The step that reaches the end shows the final state while still playing. Only the next one
    // stops.
    EXPECT_TRUE(manager->isPlaying());
    // Called for its effect alone: it uses up the repaint noted so far, so that the check below
    // concerns the stopping step.
    stageInvalidated();
    clock.advance(40);
    EXPECT_FALSE(manager->isPlaying());
    EXPECT_FALSE(timerRuns());
    EXPECT_EQ(manager->getCurrentTime(), 10000);
    EXPECT_EQ(manager->shown.size(), 3u) << "the stopping step moves no time";
    EXPECT_TRUE(stageInvalidated());
    // Time for ten more frames. A timer still running would add to shown.
    clock.advance(400);
    EXPECT_EQ(manager->shown.size(), 3u);
}

TEST_F(Playback, PlayAtTheEndStartsFromZeroElsewhereItContinues)
{
    manager->setCurrentTime(10000);
    command(CM_SIMPLAY);
    EXPECT_EQ(manager->getCurrentTime(), 0);
    clock.advance(40);
    EXPECT_EQ(manager->getCurrentTime(), 40);

    command(CM_SIMSTOP);
    // One second passes while playback is stopped. The scene has to go on from 40 to 80 and not to
    // 1080.
    clock.stall(1000);
    command(CM_SIMPLAY);
    clock.advance(40);
    EXPECT_EQ(manager->getCurrentTime(), 80) << "a restart takes the clock afresh, not the time stopped";
}

TEST_F(Playback, AFrameIntervalUnderTenMillisecondsRunsAtTen)
{
    scene()->setFrameInterval(4);
    command(CM_SIMPLAY);
    manager->shown.clear();
    // The interval of 4 ms is raised to 10: after 9 ms there is no step, and one more millisecond
    // brings the first.
    clock.advance(9);
    EXPECT_TRUE(manager->shown.empty());
    clock.advance(1);
    EXPECT_EQ(manager->shown, (std::vector<std::int32_t>{10}));
}

TEST_F(Playback, StopKeepsTheTimeAndTheClock)
{
    command(CM_SIMPLAY);
    // 1240 is 31 frames of 40 ms, so the last step falls exactly on the time expected after the
    // stop.
    clock.advance(1240);
    stageInvalidated();
    command(CM_SIMSTOP);
    EXPECT_FALSE(manager->isPlaying());
    EXPECT_FALSE(timerRuns());
    EXPECT_TRUE(stageInvalidated());
    EXPECT_EQ(manager->getCurrentTime(), 1240);
    EXPECT_EQ(SequencerWindow::clock()->text(), "001.240");
    clock.advance(1000);
    EXPECT_EQ(manager->getCurrentTime(), 1240);
}

TEST_F(Playback, SeeksMoveWithinTheSceneAndLeaveTheModifiedFlag)
{
    const struct {
        const char* name;
        int duration;
        int from;
        UINT command;
        // A second's step is cut at both ends: 500 back gives 0 and 9500 forward gives 10000. The
        // end command goes no further than 600000, even in a scene of 700000.
        int to;
    } seeks[] = {
        {"back from 500", 10000, 500, CM_SIMBACK, 0},
        {"back a second", 10000, 2500, CM_SIMBACK, 1500},
        {"forward from the last second", 10000, 9500, CM_SIMFORWARD, 10000},
        {"forward a second", 10000, 2500, CM_SIMFORWARD, 3500},
        {"to the start", 10000, 4321, CM_SIMREWIND, 0},
        {"to the end", 10000, 0, CM_SIMEND, 10000},
        {"to the end of a long scene", 700000, 0, CM_SIMEND, 600000},
    };
    for (const auto& s : seeks) {
        SCOPED_TRACE(s.name);
        scene()->setDuration(s.duration);
        manager->setCurrentTime(s.from);
        setModified(false);
        // Removes any repaint still pending from the set-up, so that the update area found later
        // comes from the seek.
        window->getTimeScale()->Validate();
        command(s.command);
        EXPECT_EQ(manager->getCurrentTime(), s.to);
        EXPECT_FALSE(isModified());
        TRect update;
        EXPECT_TRUE(window->getTimeScale()->GetUpdateRect(update)) << "the ruler repaints";
    }
}

TEST_F(Playback, SeeksWhilePlayingMoveTheTimeAndPlaybackGoesOn)
{
    command(CM_SIMPLAY);
    clock.advance(400);
    command(CM_SIMFORWARD);
    // 400 played plus one second. The step after it must show 1440, so the seek has to move the
    // point from which play counts, or the time would fall back to 440.
    EXPECT_EQ(manager->getCurrentTime(), 1400);
    clock.advance(40);
    EXPECT_EQ(manager->getCurrentTime(), 1440);
    EXPECT_TRUE(manager->isPlaying());
}

TEST_F(Playback, TheTimelineScrollsOnlyWhenTheTimeLeavesItsView)
{
    scene()->setDuration(60000);
    const int view = span();
    ASSERT_GT(view, 2000);
    manager->setCurrentTime(view - 1000);
    EXPECT_EQ(window->getTimelineOrigin(), 0) << "inside the view";

    manager->setCurrentTime(view + 3000);
    // The time is to stand 500 ms inside the right edge: view + 3000 - view + 500 = 3500, whatever
    // the width of the window.
    EXPECT_EQ(window->getTimelineOrigin(), 3500) << "500 ms inside the right edge";
    EXPECT_EQ(timeline().originTime(), 3500);
    EXPECT_EQ(window->getTimeScale()->getOrigin(), 3500);
    EXPECT_EQ(window->getScriptView()->Scroller->XPos, TimelineScale::toPixels(3500));

    manager->setCurrentTime(2000);
    EXPECT_EQ(window->getTimelineOrigin(), 1500) << "500 ms inside the left edge";
    manager->setCurrentTime(100);
    // 100 - 500 would give -400, so the origin is held at 0.
    EXPECT_EQ(window->getTimelineOrigin(), 0) << "never before 0";

    manager->setCurrentTime(60000);
    // The rule of 500 ms would place the origin at 60500 - view. It is held back so that the view
    // ends with the scene.
    EXPECT_EQ(window->getTimelineOrigin(), 60000 - view) << "never past the end";

    // The scene is now 100 ms shorter than the view, so the last possible origin would be negative
    // and 0 has to win.
    scene()->setDuration(view - 100);
    manager->setCurrentTime(view);
    EXPECT_EQ(window->getTimelineOrigin(), 0) << "a scene shorter than the view";
}

TEST_F(Playback, TheClockShowsTheTimeWithinTheScene)
{
    const struct {
        int duration;
        int asked;
        const char* shown;
    } times[] = {{20000, 12345, "012.345"}, {700000, 600000, "600.000"}, {10000, 25000, "010.000"}, {10000, -50, "000.000"}};
    // The display is kept within the scene: 25000 in a scene of 10000 shows the end and -50 shows
    // zero.
    for (const auto& t : times) {
        scene()->setDuration(t.duration);
        window->showTime(t.asked);
        EXPECT_EQ(SequencerWindow::clock()->text(), t.shown) << t.asked;
    }
}

TEST_F(Playback, ScrollingTheTimelineMovesTheRulerAndTheTrackList)
{
    scene()->setDuration(60000);
    RectangleActor* actor = placeActor();
    // Eight kinds of animation give the list enough rows to be scrolled vertically, which the last
    // check needs.
    for (std::uint8_t kind : {PropertyKinds::Brightness, PropertyKinds::Shadow, PropertyKinds::Jitter,
                              PropertyKinds::Rotation, PropertyKinds::FontHeight, PropertyKinds::SweepAngle,
                              PropertyKinds::Colour, PropertyKinds::Path})
        animate(actor, 0, 50000, kind);
    target(actor);
    ScriptView* view = window->getScriptView();
    // SB_LINEDOWN has the same value as SB_LINERIGHT. Each message moves by one pixel, and two
    // pixels at 80 a second are the 25 ms expected of the ruler.
    view->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    view->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(view->Scroller->XPos, 2);
    EXPECT_EQ(window->getTimeScale()->getOrigin(), 25);
    EXPECT_EQ(window->getTimelineOrigin(), 0) << "the bar moves the ruler, not the origin";
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    // The list of tracks must take its offset from the view's scroll bar, or the names would no
    // longer stand beside their bars.
    EXPECT_EQ(window->getScriptList()->firstVisiblePixel(), int(view->Scroller->YPos));
    EXPECT_GT(view->Scroller->YPos, 0);
}

} // namespace

namespace {

using RealTimePlayback = SequencerTest;

// The program's own timers: the last frame's handler stops the timer that called it.
TEST_F(RealTimePlayback, AShortSceneOnRealTimersPlaysToItsEndAndStops)
{
    scene()->setDuration(120);
    scene()->setFrameInterval(20);
    command(CM_SIMPLAY);
    ASSERT_TRUE(manager->isPlaying());
    // Limits the wait to 5 seconds for a scene of 120 ms, so a playback that never stops fails the
    // test and does not hang it.
    const DWORD deadline = GetTickCount() + 5000;
    while (manager->isPlaying() && GetTickCount() < deadline) {
        // Timer messages arrive only through the message queue, so the loop has to pump it. The
        // short sleep keeps it from taking a whole processor.
        PumpWaitingMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(manager->isPlaying());
    EXPECT_EQ(manager->getCurrentTime(), 120);
    // Delivers whatever is still queued after the stop, while the window exists, so that a late
    // timer message would show its effect here.
    PumpWaitingMessages();
}

} // namespace
