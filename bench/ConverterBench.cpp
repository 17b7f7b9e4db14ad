// The converter on a 10-s 500 x 260 scene at 40 ms (251 frames) with 20 actors moving,
// fading and changing colour: the whole conversion to a file, beside the simulator's own
// frame of that scene (the time set, then the stage's paint). Counters give the movie's
// size with patches and with full frames only, and the size of a scene where one
// 100 x 25 rectangle moves.

#include "PlaybackScripts.h"

#include "converter/ConverterProductionManager.h"
#include "converter/MovieMaker.h"
#include "converter/MovieStageCore.h"
#include "model/actors/EllipseActor.h"
#include "model/actors/RectangleActor.h"
#include "model/actors/TextActor.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/FrameImage.h"
#include "platform/text/Gb2312.h"
#include "resources/StudioResources.h"

#include "WidgetBenchMain.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr std::int32_t sceneLength = 10000;

struct Design {
    Design()
    {
        manager.replaceProduction(manager.newProduction());
        scene()->setDuration(sceneLength);
        scene()->setFrameInterval(40);
    }
    Scene* scene() { return manager.getProduction()->sceneAt(0); }
    Layer* layer() { return scene()->getMainLayer(); }
    ConverterProductionManager manager;
};

// Twenty actors of three kinds, each with the playback benchmarks' scripts.
void fillBusy(Design& d)
{
    for (int i = 0; i < 20; ++i) {
        Actor* actor = nullptr;
        if (i % 3 == 0)
            actor = new RectangleActor(RGB(200, 40 + 10 * i, 40), 10 + 20 * i, 10 + 9 * i, 50, 30);
        else if (i % 3 == 1)
            actor = new EllipseActor(RGB(40, 90, 10 * i), 20 * i, 200 - 8 * i, 40, 40);
        else
            actor = new TextActor(gbText(u8"文字"), RGB(0, 0, 0), 15 * i, 100, 80, 30);
        d.layer()->appendChild(actor);
        addPlaybackScripts(actor, i * 37, sceneLength);
    }
}

std::size_t movieSize(Design& d, bool patching)
{
    MovieMaker maker(d.manager);
    Bytes file;
    maker.write(file, patching);
    return file.size();
}

void BM_ConvertToFile(benchmark::State& state)
{
    Design d;
    fillBusy(d);
    const std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/converter-bench.swf";
    std::size_t size = 0;
    int patches = 0;
    for (auto _ : state) {
        MovieMaker maker(d.manager);
        Bytes file;
        maker.write(file);
        patches = maker.patches();
        std::FILE* out = std::fopen(path.c_str(), "wb");
        std::fwrite(file.data(), 1, file.size(), out);
        std::fclose(out);
        size = file.size();
    }
    std::remove(path.c_str());
    const std::size_t full = movieSize(d, false);
    state.counters["frames"] = 251;
    state.counters["patches"] = patches;
    state.counters["ms_per_frame"] = benchmark::Counter(251, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["patched_KB"] = double(size) / 1024;
    state.counters["full_KB"] = double(full) / 1024;
    state.counters["patched_of_full"] = double(size) / double(full);
}
BENCHMARK(BM_ConvertToFile)->Unit(benchmark::kMillisecond);

// The simulator's frame: the time moves on one interval, then the stage paints the page.
void BM_SimulatorFrame(benchmark::State& state)
{
    Design d;
    fillBusy(d);
    MovieMaker maker(d.manager); // the page at the stage's size
    d.manager.stageScene(d.scene());
    FrameImage image(500, 260);
    TDC dc(image.hdc());
    std::int32_t time = 0;
    for (auto _ : state) {
        time = time >= sceneLength ? 0 : time + 40;
        d.manager.setCurrentTime(time);
        d.manager.movieCore().paintContents(dc, true, RECT{0, 0, 500, 260});
    }
}
BENCHMARK(BM_SimulatorFrame)->Unit(benchmark::kMillisecond);

void BM_OneMovingRectangle(benchmark::State& state)
{
    Design d;
    auto* actor = new RectangleActor(RGB(200, 40, 40), 10, 10, 100, 25);
    d.layer()->appendChild(actor);
    auto* path = new WaypointScript(390, 230, 100, 25);
    path->setTarget(actor);
    path->setEndTime(sceneLength);
    actor->addScript(TriggerEvents::SceneStart, path);
    std::size_t size = 0;
    for (auto _ : state)
        size = movieSize(d, true);
    state.counters["KB"] = double(size) / 1024;
}
BENCHMARK(BM_OneMovingRectangle)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return runWidgetBenchmarks(argc, argv, registerStudioResources); }
