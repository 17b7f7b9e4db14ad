// Playback frames in the studio: N rectangle actors, each with a path, a brightness and a
// colour animation over the whole 10 s scene, the sequencer pane showing the first
// actor's tracks. One frame is the sequencer's playback step with the test clock one
// frame interval on (the step moves the scene through the production manager, the clock
// and the ruler follow), then the repaint of the 800 x 600 stage window into its backing
// image. The model's step alone (the manager moving the scene to the next frame's time)
// is the baseline, in the same run.
//
// The timeline's paint over a 600-second scene and a step of a drag along the ruler, with
// the model's step as their baseline, come last.
//
// The frames and repaints run on the studio's stage window with its real icons; the
// model's step and the timeline run beside a stage window that paints nothing.

#include "app/StudioProductionManager.h"
#include "model/actors/RectangleActor.h"
#include "model/scripts/ColourAnimation.h"
#include "model/scripts/PropertyAnimation.h"
#include "model/scripts/ScriptTable.h"
#include "model/scripts/WaypointScript.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/app/GuiApplication.h"
#include "platform/window/Messaging.h"
#include "platform/window/Timers.h"
#include "resources/StudioResources.h"
#include "sequencer/window/ScriptView.h"
#include "sequencer/window/SequencerWindow.h"
#include "sequencer/window/TimeScale.h"
#include "stage/window/tavuWindow.h"

#include "PlaybackScripts.h"
#include "WidgetBenchMain.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr std::int32_t sceneLength = 10000;
constexpr std::int16_t frameInterval = 40;


class BenchManager : public StudioProductionManager {
public:
    BenchManager()
        : StudioProductionManager(nullptr)
    {
    }
    TWindow* stageWindowOfSequencer() override { return stage; }
    TWindow* stage = nullptr;
};

struct Studio {
    explicit Studio(int actors, bool studioStage = false)
    {
        manager = new BenchManager;
        manager->replaceProduction(manager->newProduction());
        scene = manager->getProduction()->sceneAt(0);
        scene->setDuration(sceneLength);
        scene->setFrameInterval(frameInterval);
        // One stage step for the whole build, as a bulk step makes it.
        StageStepHold hold;
        for (int i = 0; i < actors; ++i) {
            auto* actor = new RectangleActor(RGB(200, 30, 30), i % 500, i % 260, 20, 20);
            scene->getMainLayer()->appendChild(actor);
            addPlaybackScripts(actor, i, sceneLength);
        }
        frame = std::make_unique<TWindow>(nullptr, "frame");
        frame->Attr.W = 1000;
        frame->Attr.H = 200;
        pane = new SequencerWindow(frame.get());
        pane->Attr.W = 1000;
        pane->Attr.H = 200;
        frame->Create();
        frame->ShowWindow(SW_SHOW);
        stageFrame = std::make_unique<TWindow>(nullptr, "stage frame");
        stageFrame->Attr.W = 800;
        stageFrame->Attr.H = 600;
        if (studioStage) {
            auto* window = new tavuWindow(stageFrame.get(), "stage", nullptr);
            window->Attr.W = 800;
            window->Attr.H = 600;
            stage = window;
        } else {
            stage = new TWindow(stageFrame.get(), "stage");
            stage->Attr.W = 800;
            stage->Attr.H = 600;
        }
        stageFrame->Create();
        stageFrame->ShowWindow(SW_SHOW);
        manager->stage = stage;
        manager->attachStage(scene, nullptr);
        manager->setTargetContainer(scene->getMainLayer()->children()[0]);
        PumpWaitingMessages();
    }
    ~Studio()
    {
        frame.reset();
        manager->stage = nullptr;
        stageFrame.reset();
        manager->destroy();
        PumpWaitingMessages();
    }
    // Back to the start, playing, between runs of the scene.
    void rewind()
    {
        pane->stop();
        manager->setCurrentTime(0);
        pane->play();
    }

    BenchManager* manager = nullptr;
    Scene* scene = nullptr;
    std::unique_ptr<TWindow> frame;
    std::unique_ptr<TWindow> stageFrame;
    TWindow* stage = nullptr;
    SequencerWindow* pane = nullptr;
};

void BM_ModelStep(benchmark::State& state)
{
    Studio studio(int(state.range(0)));
    // Playing, as play leaves the scene: its scripts ready to run.
    studio.manager->setCurrentTime(0);
    studio.manager->setPlaying(true);
    std::int32_t t = 0;
    for (auto _ : state) {
        if (t + frameInterval > sceneLength) {
            state.PauseTiming();
            t = 0;
            studio.manager->setPlaying(false);
            studio.manager->ProductionManager::setCurrentTime(0);
            studio.manager->setPlaying(true);
            state.ResumeTiming();
        }
        t += frameInterval;
        studio.manager->ProductionManager::setCurrentTime(t);
        benchmark::ClobberMemory();
    }
    state.counters["scripts"] = double(3 * state.range(0));
}

void BM_PlaybackFrame(benchmark::State& state)
{
    Studio studio(int(state.range(0)), true);
    ManualClock clock;
    studio.rewind();
    for (auto _ : state) {
        if (studio.manager->getCurrentTime() + frameInterval > sceneLength) {
            state.PauseTiming();
            studio.rewind();
            state.ResumeTiming();
        }
        clock.advance(DWORD(frameInterval));
        studio.stage->UpdateWindow();
        benchmark::ClobberMemory();
        // The pane's own repaints wait for the message loop, outside the frame.
        state.PauseTiming();
        PumpWaitingMessages();
        state.ResumeTiming();
    }
    state.counters["scripts"] = double(3 * state.range(0));
}


// The stage's repaint alone, with the scene standing still: the paint share of a frame.
void BM_StageRepaint(benchmark::State& state)
{
    Studio studio(int(state.range(0)), true);
    studio.manager->setCurrentTime(5000);
    for (auto _ : state) {
        studio.stage->Invalidate(false);
        studio.stage->UpdateWindow();
        benchmark::ClobberMemory();
    }
}


// The timeline of the first actor, 800 pixels wide, over a 600-second scene: a bar over
// the whole scene (48,000 pixels; with argument 1 a colour animation, with 0 a default
// brightness bar) and 100 one-second bars in a row of their own. One paint of the whole
// view (argument 2: a 40-pixel strip of it, the update region), half-way through.
void BM_TimelinePaint(benchmark::State& state)
{
    Studio studio(1);
    Actor* actor = studio.scene->getMainLayer()->children()[0];
    studio.scene->setDuration(600000);
    PropertyAnimation* whole = state.range(0) == 1 ? new ColourAnimation : new PropertyAnimation(PropertyKinds::Brightness);
    whole->setTarget(actor);
    whole->setStartTime(0);
    whole->setEndTime(600000);
    actor->addScript(TriggerEvents::SceneStart, whole);
    for (int i = 0; i < 100; ++i) {
        auto* shadow = new PropertyAnimation(PropertyKinds::Shadow);
        shadow->setTarget(actor);
        shadow->setStartTime(i * 1000);
        shadow->setEndTime(i * 1000 + 900);
        actor->addScript(TriggerEvents::SceneStart, shadow);
    }
    studio.manager->setTargetContainer(nullptr);
    studio.manager->setTargetContainer(actor);
    studio.pane->MoveWindow(0, 0, 960, 200);
    studio.manager->setCurrentTime(300000);
    PumpWaitingMessages();
    TWindow* view = studio.pane->getScriptView();
    const TRect client = view->GetClientRect();
    const TRect strip(client.left + 400, client.top, client.left + 440, client.bottom);
    for (auto _ : state) {
        view->InvalidateRect(state.range(0) == 2 ? strip : client, false);
        view->UpdateWindow();
        benchmark::ClobberMemory();
    }
    state.counters["width"] = double(client.Width());
}

// One step of a drag along the ruler with 1000 actors: the time under the mouse, the
// stage reset and moved to it and repainted, the ruler repainted at once.
void BM_RulerDragStep(benchmark::State& state)
{
    Studio studio(int(state.range(0)), true);
    TWindow* ruler = studio.pane->getTimeScale();
    ruler->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
    int x = 10;
    for (auto _ : state) {
        x = x >= 600 ? 10 : x + 7;
        ruler->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 5));
        studio.stage->UpdateWindow();
        benchmark::ClobberMemory();
        state.PauseTiming();
        PumpWaitingMessages();
        state.ResumeTiming();
    }
    ruler->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, 5));
}

} // namespace

BENCHMARK(BM_ModelStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaybackFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageRepaint)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimelinePaint)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RulerDragStep)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runWidgetBenchmarks(argc, argv, registerStudioResources); }
