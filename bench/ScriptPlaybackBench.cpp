// Playback of a scene: N actors, each with a path, a brightness animation and a colour
// animation running the whole 10 s, stepped at 40 ms frames with advanceTo. The time
// reported per frame is what a preview spends on the model each frame.

#include "model/actors/ShapeActor.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/ColourAnimation.h"
#include "model/scripts/PropertyAnimation.h"
#include "model/scripts/ScriptTable.h"
#include "model/scripts/WaypointScript.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"

#include "PlaybackScripts.h"
#include <benchmark/benchmark.h>

namespace {

class BenchShape : public ShapeActor {
public:
    BenchShape(int x, int y)
        : ShapeActor(x, y, 20, 20)
    {
    }
    COLORREF currentColourRef(const COLORREF* colour) const override { return colour ? *colour : current_; }
    const COLORREF& getColour() const override { return design_; }
    void setCurrentColour(const COLORREF& colour) override { current_ = colour; }
    COLORREF& currentColour() override { return current_; }

private:
    COLORREF design_ = RGB(200, 30, 30);
    COLORREF current_ = RGB(200, 30, 30);
};

constexpr std::int32_t sceneLength = 10000;
constexpr std::int32_t frameInterval = 40;


void ScriptPlayback(benchmark::State& state)
{
    const int actors = int(state.range(0));
    ProductionManager manager;
    manager.replaceProduction(manager.newProduction());
    Scene* scene = manager.getProduction()->sceneAt(0);
    for (int i = 0; i < actors; ++i) {
        auto* actor = new BenchShape(i % 500, i % 260);
        scene->getMainLayer()->appendChild(actor);
        addPlaybackScripts(actor, i, sceneLength);
    }

    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene->resetScripts();
        scene->collectActiveScripts(TriggerEvents::SceneStart);
        state.ResumeTiming();
        for (std::int32_t t = 0; t < sceneLength; t += frameInterval) {
            scene->advanceTo(t);
            ++frames;
        }
        benchmark::ClobberMemory();
    }
    state.counters["frame"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["scripts"] = double(3 * actors);
}

} // namespace

BENCHMARK(ScriptPlayback)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
