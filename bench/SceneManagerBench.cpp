// The scene manager's list and the stage clipboard. A production of 200 scenes with four
// layers each (1000 rows) in a 300 x 800 list: the list rebuilt and painted, beside the
// same window with no rows; a click on the row of another scene of 200 actors (the
// selection feedback, the stage rebuilt for that scene and both windows repainted),
// beside the stage's rebuild of that scene alone. Copy and paste of 500 actors with two
// scripts each through the clipboard file, beside the 500 actors streamed to memory.

#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/StreamKinds.h"
#include "framework/streams/StringOutputStream.h"
#include "model/actors/RectangleActor.h"
#include "model/scripts/WaypointScript.h"
#include "model/tree/ElementList.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/win32/Messages.h"
#include "platform/window/Messaging.h"
#include "platform/window/WindowApi.h"
#include "slate/host/KrOwlSlate.h"
#include "slate/host/SlateCommands.h"
#include "stage/core/StageProductionManager.h"
#include "stage/core/StageSlateCore.h"
#include "stage/icons/ActorIcon.h"
#include "stage/manager/DesignManagerSlate.h"
#include "stage/window/tavuWindow.h"

#include "WidgetBenchMain.h"

#include <benchmark/benchmark.h>

namespace {

// All the benchmarks here run on one Studio, built when first asked for and kept for the rest of
// the run, so each starts from the scene and windows the one before it left. The constructor fills
// the production and creates a frame with a full list, an empty list and a stage. Each benchmark
// then drives those windows and calls UpdateWindow where painting belongs in the measurement.
// Queued messages are pumped with the timer paused. What a benchmark needs on the stage or in the
// list it sets up before its loop, and pasted actors are deleted after each pass to keep the load
// constant.
constexpr int paneWidth = 300;
constexpr int paneHeight = 800;
constexpr int sceneCount = 200;
constexpr int actorsPerScene = 200;
constexpr int copiedActors = 500;

class BenchManager : public StageProductionManager {
public:
    void attachStage(Scene* scene, CompositeActor* layer) override
    {
        // setStage must run before the rebuild, which works from the current scene. The modified
        // state it returns is held across the rebuild and handed to restoreModified last.
        const bool wasModified = setStage(scene, layer);
        getStageCore()->rebuildFromCurrentScene();
        restoreModified(scene, wasModified, layer);
    }
};

RectangleActor* scriptedRectangle(int n)
{
    // Position and colour follow from n alone, so each run builds the same scene: n = 100 gives x
    // = 10 + 700 % 600 = 110 and y = 10 + 1300 % 400 = 110.
    auto* actor = new RectangleActor(RGB(n % 256, 80, 160), 10 + (n * 7) % 600, 10 + (n * 13) % 400, 30, 20);
    auto* path = new WaypointScript(std::int16_t(100 + n % 300), std::int16_t(50 + n % 200), 30, 20);
    path->setTarget(actor);
    path->setStartTime(1000);
    // Both scripts go under the same event number, 6: the path starts at 1000 and the hide action
    // follows at 2000.
    actor->addScript(6, path);
    actor->makeShowHideAction(2000, false, 6);
    return actor;
}

struct Studio {
    Studio()
    {
        manager.replaceProduction(manager.newProduction());
        Production* production = manager.getProduction();
        for (int s = 0; s < sceneCount; ++s) {
            // The new production already has its first scene, so only 199 are made here. Three
            // layers are added to each scene beside its main layer, which gives 5 rows per scene
            // and 200 * 5 = 1000 in all.
            Scene* scene = s == 0 ? production->sceneAt(0) : new Scene(production);
            if (s > 0)
                production->insertScene(scene, -1);
            for (int l = 0; l < 3; ++l)
                scene->appendChild(new Layer());
            // Only the two scenes that the row clicks switch between get these actors; the other
            // scenes add rows but no stage load.
            if (s < 2)
                for (int a = 0; a < actorsPerScene; ++a)
                    scene->getMainLayer()->appendChild(new RectangleActor(RGB(a, 0, 0), a % 500, a % 300, 20, 20));
        }
        source = production->sceneAt(2)->getMainLayer();
        for (int a = 0; a < copiedActors; ++a)
            source->appendChild(scriptedRectangle(a));
        // Source and target both lie in scene 2, the scene BM_CopyAndPaste puts on the stage, so
        // the copied actors have icons to select.
        target = static_cast<Layer*>(production->sceneAt(2)->children()[1]);

        frame.Attr.W = paneWidth + 1100;
        frame.Attr.H = paneHeight + 40;
        list = new KrOwlSlate(&frame, manager.getDesignManagerSlate(), "list", 0, 0, paneWidth, paneHeight, false);
        bare = new KrOwlSlate(&frame, &empty, "bare", 0, 0, paneWidth, paneHeight, false);
        stage = new tavuWindow(&frame, "stage", nullptr);
        stage->Attr.X = paneWidth + 10;
        stage->Attr.W = 1000;
        stage->Attr.H = 800;
        // The children are constructed and sized before this call, so that they are created along
        // with the frame.
        frame.Create();
        frame.ShowWindow(SW_SHOW);
        PumpWaitingMessages();
        list->getCore()->windowResized(0, SIZE{paneWidth, paneHeight});
    }

    BenchManager manager;
    // A list that never has rows: it observes no production manager.
    DesignManagerSlate empty{nullptr};
    Layer* source = nullptr;
    Layer* target = nullptr;
    TWindow frame{nullptr, "frame"};
    KrOwlSlate* list = nullptr;
    KrOwlSlate* bare = nullptr;
    tavuWindow* stage = nullptr;
};

Studio& studio()
{
    // The benchmark library may call a function several times to settle its iteration count; the
    // static keeps those calls from building the production and windows again.
    static Studio* s = new Studio;
    return *s;
}

void rebuildAndPaint(benchmark::State& state, KrOwlSlate* window)
{
    // The cast holds only for windows built on a DesignManagerSlate, as list and bare are; the
    // stage window must not be passed here.
    auto* core = static_cast<DesignManagerSlate*>(window->getCore());
    for (auto _ : state) {
        core->rebuild();
        window->UpdateWindow();
        state.PauseTiming();
        PumpWaitingMessages();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(core->icons().size());
}

void BM_EmptyListRebuildAndPaint(benchmark::State& state) { rebuildAndPaint(state, studio().bare); }
BENCHMARK(BM_EmptyListRebuildAndPaint)->Unit(benchmark::kMillisecond);

void BM_ListRebuildAndPaint(benchmark::State& state) { rebuildAndPaint(state, studio().list); }
BENCHMARK(BM_ListRebuildAndPaint)->Unit(benchmark::kMillisecond);

// The paint alone, the rows kept.
void BM_ListPaint(benchmark::State& state)
{
    Studio& s = studio();
    s.manager.getDesignManagerSlate()->rebuild();
    for (auto _ : state) {
        // UpdateWindow paints only if part of the window is invalid, so without this line the loop
        // would time almost nothing.
        s.list->Invalidate(false);
        s.list->UpdateWindow();
        state.PauseTiming();
        PumpWaitingMessages();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ListPaint)->Unit(benchmark::kMillisecond);

void BM_StageRebuildOfAScene(benchmark::State& state)
{
    Studio& s = studio();
    // Scene 1 holds as many actors as either scene the click benchmark switches to, so the two
    // times can be compared.
    s.manager.attachStage(s.manager.getProduction()->sceneAt(1), nullptr);
    for (auto _ : state)
        s.manager.getStageCore()->rebuildFromCurrentScene();
}
BENCHMARK(BM_StageRebuildOfAScene)->Unit(benchmark::kMillisecond);

// The rows of the first two scenes lie at the top: scene 0 at 0, scene 1 four layers lower.
void BM_ClickOnAnotherScenesRow(benchmark::State& state)
{
    Studio& s = studio();
    s.manager.getDesignManagerSlate()->rebuild();
    // Rows are 26 pixels high and scene 0 takes five of them, so scene 1's row starts at 5 * 26 =
    // 130. The extra 5 puts the click inside the row.
    const int rows[] = {5, 5 * 26 + 5};
    int next = 0;
    for (auto _ : state) {
        // Alternating between 5 and 135 makes each click land on a different scene from the click
        // before it.
        const int y = rows[next++ % 2];
        // SendMessage returns only once the window has handled the message, so the work done in
        // the handlers falls inside the timed part.
        SendMessage(*s.list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, y));
        SendMessage(*s.list, WM_LBUTTONUP, 0, MAKELPARAM(20, y));
        s.list->UpdateWindow();
        s.stage->UpdateWindow();
        state.PauseTiming();
        PumpWaitingMessages();
        state.ResumeTiming();
    }
    state.counters["stage_actors"] = double(s.manager.getStage()->getMainLayer()->children().size());
}
BENCHMARK(BM_ClickOnAnotherScenesRow)->Unit(benchmark::kMillisecond);

void BM_ActorsStreamedToMemory(benchmark::State& state)
{
    Studio& s = studio();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto* content = new StringOutputStream();
        ObjOutputStream out(content, SelectionMagic, selectionVersions());
        ElementList list;
        for (Actor* actor : s.source->children())
            list.add(actor);
        writePointerArray(out, &list.elements());
        // The size is read while out is still in scope, because the stream was handed to it.
        bytes = content->content().size();
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_ActorsStreamedToMemory)->Unit(benchmark::kMillisecond);

void BM_CopyAndPaste(benchmark::State& state)
{
    Studio& s = studio();
    s.manager.attachStage(s.manager.getProduction()->sceneAt(2), nullptr);
    StageSlateCore* core = s.manager.getStageCore();
    for (auto _ : state) {
        state.PauseTiming();
        // The selection is made afresh in each pass, untimed, so whatever the last paste and
        // deletion left selected does not change what is copied.
        core->selection().clear(nullptr);
        for (Actor* actor : s.source->children())
            core->selection().select(findActorIcon(actor), true);
        state.ResumeTiming();
        s.stage->SendMessage(WM_COMMAND, MAKEWPARAM(CM_EDITCOPY, 0), 0);
        // The paste calls the core directly, which lets it name the target layer; the copy goes
        // through the stage window's command handling.
        core->pasteActors(s.target);
        s.stage->UpdateWindow();
        state.PauseTiming();
        state.counters["pasted"] = double(s.target->children().size());
        // Emptying the target keeps each pass at 500 pasted actors; otherwise the layer would hold
        // 500, 1000, 1500 and so on, and later passes would repaint more. The count is taken
        // before this loop, and the last child is looked up again each time because the list
        // shrinks.
        while (!s.target->children().empty())
            s.target->deleteChild(s.target->children().back());
        PumpWaitingMessages();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyAndPaste)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runWidgetBenchmarks(argc, argv); }
