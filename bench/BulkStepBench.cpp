// Bulk steps on the stage with its real icons, in a double-buffered window of 1000 x 800:
// ungrouping a group of N rectangles, and appending N rectangles to the layer one
// announcement at a time, each with the paints the event loop then makes. Beside each,
// its baseline: the same model step without a stage (no icons observe it).

#include "model/actors/RectangleActor.h"
#include "model/tree/GroupActor.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/win32/MessageBox.h"
#include "platform/window/Messaging.h"
#include "stage/core/StageProductionManager.h"
#include "stage/core/StageSlateCore.h"
#include "stage/icons/ActorIcon.h"
#include "stage/icons/ContainerActorIcon.h"
#include "stage/window/tavuWindow.h"

#include "WidgetBenchMain.h"

#include <benchmark/benchmark.h>

namespace {

// Puts a scene on the stage without letting the switch itself count as a change to the design.
class BenchManager : public StageProductionManager {
public:
    void attachStage(Scene* scene, CompositeActor* layer) override
    {
        // The flag is taken from setStage and handed back after the rebuild, so whatever the
        // rebuild does to it is covered too.
        const bool wasModified = setStage(scene, layer);
        getStageCore()->rebuildFromCurrentScene();
        restoreModified(scene, wasModified, layer);
    }
};

// Colour and place follow from the index, so each run draws the same picture: i = 100 gives red
// 100 at (700, 100). The places repeat after 2400 rectangles, so the largest runs stack some on
// top of others.
RectangleActor* rectangle(int i) { return new RectangleActor(RGB(i % 256, 80, 160), (i * 7) % 800, (i * 13) % 600, 30, 20); }

// The manager, frame and stage window shared by all the benchmarks here. The production is in
// place before the window is made.
struct Stage {
    Stage()
    {
        manager.replaceProduction(manager.newProduction());
        manager.getProduction()->setStageSize(900, 700);
        frame.Attr.W = 1040;
        frame.Attr.H = 840;
        // Made as a child before the frame's Create, which creates the children along with the
        // frame.
        window = new tavuWindow(&frame, "stage", nullptr);
        window->Attr.W = 1002;
        window->Attr.H = 802;
        frame.Create();
        frame.ShowWindow(SW_SHOW);
        // Handles the first paints now, so that they don't fall into a measurement.
        PumpWaitingMessages();
    }
    // A new empty scene on the stage, or off it.
    Scene* freshScene(bool shown)
    {
        Production* production = manager.getProduction();
        auto* scene = new Scene(production);
        production->insertScene(scene, -1);
        if (shown)
            manager.attachStage(scene, nullptr);
        PumpWaitingMessages();
        return scene;
    }
    // The stage goes back to the first scene before this one is removed, so it never shows a scene
    // that has left the production.
    void dropScene(Scene* scene)
    {
        manager.attachStage(manager.getProduction()->sceneAt(0), nullptr);
        manager.getProduction()->removeScene(scene);
        PumpWaitingMessages();
    }

    BenchManager manager;
    TWindow frame{nullptr, "frame"};
    tavuWindow* window = nullptr;
};

Stage& stage()
{
    // Made on first use and never deleted, so no window is torn down during program exit.
    static Stage* s = new Stage;
    return *s;
}

void ungroup(benchmark::State& state, bool shown)
{
    Stage& s = stage();
    const int count = int(state.range(0));
    MessageBoxRecorder boxes;
    for (auto _ : state) {
        state.PauseTiming();
        // The scene starts off the stage even for the shown case. The group is filled there
        // unobserved, and attaching the scene afterwards makes its icons in one rebuild, all
        // outside the measured time.
        Scene* scene = s.freshScene(false);
        auto* group = new GroupActor();
        for (int i = 0; i < count; ++i)
            group->appendChild(rectangle(i));
        scene->getMainLayer()->appendChild(group);
        if (shown)
            s.manager.attachStage(scene, nullptr);
        PumpWaitingMessages();
        boxes.answer(IDYES);
        // Without a stage no icon is found, and the cast of null stays null; that selects the
        // model-only branch.
        auto* icon = dynamic_cast<ContainerActorIcon*>(findActorIcon(group));
        state.ResumeTiming();
        if (icon) {
            icon->onCommand(s.manager.getStageCore(), ActorCommands::Ungroup);
        } else {
            // The model's own ungroup, as the icon's steps it.
            Layer* layer = scene->getMainLayer();
            // The group is still needed below, so it is taken out of the layer here and destroyed
            // after its children have moved.
            layer->removeChild(group, false);
            unsigned index = 0;
            // The front child is released each time, so the loop ends when the group is empty. The
            // rising index puts A, B, C at 0, 1, 2 of the layer, in their old order.
            while (!group->children().empty()) {
                Actor* child = group->children().front();
                group->children().release(0);
                child->setParent(nullptr);
                layer->insertChild(child, index++);
            }
            group->destroy();
        }
        // Inside the measured time, so the paints caused by the step count towards it.
        PumpWaitingMessages();
        state.PauseTiming();
        // Guards against timing a command that did nothing. SkipWithError does not leave the loop
        // body, so the scene is still dropped.
        if (scene->getMainLayer()->children().size() != std::size_t(count))
            state.SkipWithError("the group was not ungrouped");
        s.dropScene(scene);
        state.ResumeTiming();
    }
}

// Here the scene is on the stage while still empty, so each append reaches the stage's observers.
// Making the rectangles is part of the measured time, unlike in ungroup; the messages are pumped
// once, after the last append.
void append(benchmark::State& state, bool shown)
{
    Stage& s = stage();
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Scene* scene = s.freshScene(shown);
        Layer* layer = scene->getMainLayer();
        state.ResumeTiming();
        for (int i = 0; i < count; ++i)
            layer->appendChild(rectangle(i));
        PumpWaitingMessages();
        state.PauseTiming();
        s.dropScene(scene);
        state.ResumeTiming();
    }
}

void BM_Ungroup(benchmark::State& state) { ungroup(state, true); }
void BM_UngroupModelOnly(benchmark::State& state) { ungroup(state, false); }
void BM_Append(benchmark::State& state) { append(state, true); }
void BM_AppendModelOnly(benchmark::State& state) { append(state, false); }

// Each size is four times the one before, so linear work grows about 4-fold per step and quadratic
// work about 16-fold. The fixed count of 3 keeps the unmeasured setup from being repeated many
// times.
BENCHMARK(BM_Ungroup)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UngroupModelOnly)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Append)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AppendModelOnly)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return runWidgetBenchmarks(argc, argv); }
