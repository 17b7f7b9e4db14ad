// The simulator: playback on the sequencer window's timer, the seek commands, and the
// timeline scrolled so that the current time stays in view.

#include "sequencer/window/SequencerWindow.h"

#include "framework/observers/Modified.h"
#include "model/manager/ProductionManager.h"
#include "model/tree/Scene.h"
#include "platform/window/Timers.h"
#include "sequencer/core/ScriptSlateCore.h"
#include "sequencer/core/TimelineScale.h"
#include "sequencer/window/ScriptList.h"
#include "sequencer/window/ScriptView.h"
#include "sequencer/window/TLedWindow.h"
#include "sequencer/window/TimeScale.h"

#include <algorithm>

namespace {

// Timers run no faster than this.
constexpr int shortestFrame = 10;

ProductionManager* manager() { return ProductionManager::instance(); }

std::int32_t currentTime()
{
    ProductionManager* m = manager();
    return m ? m->getCurrentTime() : 0;
}

// The time moved through the manager, which clamps it, steps the stage to it and shows
// it everywhere.
void moveToTime(std::int64_t ms)
{
    if (ProductionManager* m = manager())
        m->setCurrentTime(std::int32_t(std::clamp<std::int64_t>(ms, INT32_MIN, INT32_MAX)));
}

} // namespace

// Pressed again during playback, this only takes a new tick base and restarts the timer: SetTimer
// with the same id replaces the running timer.
void SequencerWindow::play()
{
    ProductionManager* m = manager();
    if (!m)
        return;
    Scene* scene = m->getStage();
    // No stage gives 0, which the lower bound turns into 10 ms.
    const int interval = std::max<int>(scene ? scene->getFrameInterval() : 0, shortestFrame);
    // At the end, playback starts over. Without this the first EvTimer would find the time at the
    // scene length and stop at once.
    if (m->getCurrentTime() >= TimelineScale::sceneLength())
        moveToTime(0);
    {
        // Resetting the stage for playback is no edit.
        ModifiedFlagKeeper keep;
        m->setPlaying(true);
    }
    // Taken after setPlaying, so the time spent resetting the stage is not counted in the first
    // step.
    lastTick_ = GetTickCount();
    SetTimer(SIM_TIMER_ID, UINT(interval));
}

void SequencerWindow::EvTimer(UINT)
{
    ProductionManager* m = manager();
    if (!m)
        return;
    const std::int32_t t = m->getCurrentTime();
    // The step that reaches the end only moves the time; the tick after it takes the other branch
    // and stops playback.
    if (t < TimelineScale::sceneLength()) {
        const std::uint32_t now = GetTickCount();
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
        // gives 32.
        const std::uint32_t elapsed = now - lastTick_;
        lastTick_ = now;
        // The step is the real time passed, not the timer interval, so late or merged timer
        // messages don't slow playback down.
        moveToTime(std::int64_t(t) + elapsed);
    } else {
        KillTimer(SIM_TIMER_ID);
        ModifiedFlagKeeper keep;
        m->setPlaying(false);
    }
    invalidateStage();
}

void SequencerWindow::stop()
{
    KillTimer(SIM_TIMER_ID);
    ModifiedFlagKeeper keep;
    if (ProductionManager* m = manager())
        m->setPlaying(false);
    invalidateStage();
}

void SequencerWindow::seekToStart()
{
    moveToTime(0);
    timeScale_->Invalidate(true);
}

void SequencerWindow::seekBack()
{
    const std::int32_t t = currentTime();
    moveToTime(std::int64_t(t) - 1000);
    timeScale_->Invalidate(true);
}

void SequencerWindow::seekForward()
{
    const std::int32_t t = currentTime();
    moveToTime(std::int64_t(t) + 1000);
    timeScale_->Invalidate(true);
}

void SequencerWindow::seekToEnd()
{
    moveToTime(TimelineScale::sceneLength());
    timeScale_->Invalidate(true);
}

namespace {
int visibleSpan(ScriptView* view)
{
    // Before the view has a window its width counts as 0.
    const int width = view && view->GetHandle() ? view->GetClientRect().Width() : 0;
    return TimelineScale::toTime(width);
}
} // namespace

void SequencerWindow::showTime(int ms)
{
    if (timeScale_->GetHandle())
        timeScale_->Invalidate(true);
    const int span = visibleSpan(scriptView_);
    // The clock and the scrolling never pass the scene's end.
    const int t = std::clamp(ms, 0, TimelineScale::sceneLength());
    // Scrolling leaves 500 ms between the time and the edge it crossed. With origin 2000 and a
    // span of 10000, time 13000 moves the origin to 3500, so 3500 to 13500 is shown.
    if (t < timelineOrigin_)
        scrollTimelineTo(t - 500);
    else if (t > timelineOrigin_ + span)
        scrollTimelineTo(t - span + 500);
    clock_->setTime(t);
}

void SequencerWindow::scrollTimelineTo(int ms)
{
    const int span = visibleSpan(scriptView_);
    // The outer max must come last: for a scene shorter than the span, the length minus the span
    // is negative and the origin has to end at 0.
    const int t = std::max(std::min(ms, TimelineScale::sceneLength() - span), 0);
    timelineOrigin_ = t;
    if (ScriptSlateCore* timeline = getTimeline())
        timeline->setOrigin(t);
    timeScale_->setOrigin(t);
}

void SequencerWindow::syncTimeScale(int xPos) { timeScale_->setOrigin(TimelineScale::toTime(xPos)); }

void SequencerWindow::syncTrackList(int yPos) { scriptList_->syncRow(yPos); }
