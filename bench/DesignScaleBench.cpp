// Editing paths whose cost follows the size of one scene, each at 1k, 4k and 16k:
// deleting actors one by one (asking first), copying a selection of every actor, a
// script table of many show and hide actions on one actor or of show actions on as
// many others (added, then read back), and a path of many waypoints (added, read back,
// and moved with its actor as one recorded move). Building each design is left out of
// the timing.

#include "framework/streams/InputStream.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/OutputStream.h"
#include "framework/streams/StreamKinds.h"
#include "framework/undo/ChangeManager.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/ScriptTable.h"
#include "model/scripts/WaypointScript.h"
#include "model/tree/Actor.h"
#include "model/tree/ElementList.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/win32/MessageBox.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

class BytesOut : public OutputStream {
public:
    explicit BytesOut(Bytes& bytes)
        : OutputStream(false)
        , bytes_(bytes)
    {
    }
    bool isOpen() const override { return true; }
    void writeBytes(const void* bytes, std::size_t count) override
    {
        addToChecksum(bytes, count);
        const auto* p = static_cast<const std::uint8_t*>(bytes);
        bytes_.insert(bytes_.end(), p, p + count);
    }

private:
    Bytes& bytes_;
};

class BytesIn : public InputStream {
public:
    explicit BytesIn(const Bytes& bytes)
        : InputStream(false)
        , bytes_(bytes)
    {
    }
    void readBytes(void* buffer, std::size_t count) override
    {
        if (failed_ || count > bytes_.size() - position_) {
            std::memset(buffer, 0, count);
            failed_ = true;
            return;
        }
        std::memcpy(buffer, bytes_.data() + position_, count);
        position_ += count;
        addToChecksum(buffer, count);
    }
    bool good() const override { return !failed_; }
    std::int64_t remaining() const override { return std::int64_t(bytes_.size() - position_); }
    void fail() override { failed_ = true; }

private:
    const Bytes& bytes_;
    std::size_t position_ = 0;
    bool failed_ = false;
};

ProductionManager& manager()
{
    static ProductionManager* made = [] {
        setMessageBoxHook([](const MessageBoxCall& call) { return defaultMessageBoxAnswer(call.type); });
        return new ProductionManager();
    }();
    return *made;
}

// A new production of one scene; answers its main layer.
Layer* freshLayer()
{
    ProductionManager& pm = manager();
    pm.replaceProduction(pm.newProduction());
    return pm.getProduction()->sceneAt(0)->getMainLayer();
}

// n actors, each shown by an action of its own; a button in front shows every eighth.
std::vector<Actor*> placeActors(Layer* layer, int n)
{
    auto* button = new Actor(0, 0, 80, 20);
    layer->appendChild(button);
    std::vector<Actor*> actors;
    for (int i = 0; i < n; ++i) {
        auto* actor = new Actor(i % 400, i % 300, 40, 20);
        layer->appendChild(actor);
        actor->makeShowHideAction(10 * (i % 1000), true, TriggerEvents::SceneStart);
        if (i % 8 == 0)
            button->addScript(TriggerEvents::MouseClick, new ActionScript(ActionKinds::Show, actor));
        actors.push_back(actor);
    }
    return actors;
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);
}

void BM_DeleteActorsOneByOne(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Layer* layer = freshLayer();
        const std::vector<Actor*> actors = placeActors(layer, int(state.range(0)));
        state.ResumeTiming();
        for (Actor* actor : actors) {
            if (!layer->removeChild(actor, true))
                state.SkipWithError("removal refused");
            actor->deleteScripts();
            actor->destroy();
        }
    }
}
BENCHMARK(BM_DeleteActorsOneByOne)->Apply(sizes);

void BM_CopySelection(benchmark::State& state)
{
    Layer* layer = freshLayer();
    const std::vector<Actor*> actors = placeActors(layer, int(state.range(0)));
    std::size_t size = 0;
    for (auto _ : state) {
        Bytes bytes;
        {
            ElementList list;
            for (Actor* actor : actors)
                list.add(actor);
            ObjOutputStream out(new BytesOut(bytes), SelectionMagic, selectionVersions());
            out << std::uint16_t(actors.size());
            for (Actor* actor : actors)
                out.writeObject(actor);
        }
        size = bytes.size();
    }
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_CopySelection)->Apply(sizes);

enum class Scripts { ShowAndHide, ShowEachOther, Waypoints };

// The targets of ShowEachOther: n actors beside the scripted one.
std::vector<Actor*> placeTargets(Layer* layer, Scripts scripts, int n)
{
    std::vector<Actor*> targets;
    if (scripts == Scripts::ShowEachOther)
        for (int i = 0; i < n; ++i) {
            targets.push_back(new Actor(i % 400, i % 300, 40, 20));
            layer->appendChild(targets.back());
        }
    return targets;
}

// One actor whose scene-start table holds n scripts: show and hide actions in turn on
// itself, show actions on n other actors, or the waypoints of its path.
Actor* scriptedActor(Layer* layer, Scripts scripts, const std::vector<Actor*>& targets, int n)
{
    auto* actor = new Actor(10, 10, 40, 20);
    layer->appendChild(actor);
    for (int i = 0; i < n; ++i) {
        switch (scripts) {
        case Scripts::ShowAndHide:
            actor->makeShowHideAction(10 * i, i % 2 == 0, TriggerEvents::SceneStart);
            break;
        case Scripts::ShowEachOther: {
            auto* show = new ActionScript(ActionKinds::Show, targets[std::size_t(i)]);
            show->setStartTime(10 * i);
            actor->addScript(TriggerEvents::SceneStart, show);
            break;
        }
        case Scripts::Waypoints: {
            auto* waypoint = new WaypointScript(std::int16_t(i % 500), std::int16_t(i % 300), 40, 20);
            waypoint->setTarget(actor);
            waypoint->setStartTime(10 * i);
            waypoint->setEndTime(10 * i + 5);
            actor->addScript(TriggerEvents::SceneStart, waypoint);
            break;
        }
        }
    }
    return actor;
}

void benchAdding(benchmark::State& state, Scripts scripts)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Layer* layer = freshLayer();
        const std::vector<Actor*> targets = placeTargets(layer, scripts, n);
        state.ResumeTiming();
        benchmark::DoNotOptimize(scriptedActor(layer, scripts, targets, n));
    }
}

// The layer holding the scripted actor and its targets, read back from a design stream.
void benchReading(benchmark::State& state, Scripts scripts)
{
    const int n = int(state.range(0));
    Layer* layer = freshLayer();
    scriptedActor(layer, scripts, placeTargets(layer, scripts, n), n);
    Bytes bytes;
    {
        ObjOutputStream out(new BytesOut(bytes), DesignMagic, designVersions());
        out.writeObject(layer);
    }
    for (auto _ : state) {
        ObjInputStream in(new BytesIn(bytes), DesignMagic, DesignVersionKey);
        std::unique_ptr<Layer> read = in.readRoot<Layer>();
        benchmark::DoNotOptimize(read.get());
        state.PauseTiming();
        read.reset();
        state.ResumeTiming();
    }
}

void BM_AddShowActions(benchmark::State& state) { benchAdding(state, Scripts::ShowAndHide); }
BENCHMARK(BM_AddShowActions)->Apply(sizes);

void BM_ReadShowActions(benchmark::State& state) { benchReading(state, Scripts::ShowAndHide); }
BENCHMARK(BM_ReadShowActions)->Apply(sizes);

void BM_AddShowActionsOnOthers(benchmark::State& state) { benchAdding(state, Scripts::ShowEachOther); }
BENCHMARK(BM_AddShowActionsOnOthers)->Apply(sizes);

void BM_ReadShowActionsOnOthers(benchmark::State& state) { benchReading(state, Scripts::ShowEachOther); }
BENCHMARK(BM_ReadShowActionsOnOthers)->Apply(sizes);

void BM_AddWaypoints(benchmark::State& state) { benchAdding(state, Scripts::Waypoints); }
BENCHMARK(BM_AddWaypoints)->Apply(sizes);

void BM_ReadWaypoints(benchmark::State& state) { benchReading(state, Scripts::Waypoints); }
BENCHMARK(BM_ReadWaypoints)->Apply(sizes);

void BM_RecordedMoveWithWaypoints(benchmark::State& state)
{
    const int n = int(state.range(0));
    Layer* layer = freshLayer();
    Actor* actor = scriptedActor(layer, Scripts::Waypoints, {}, n);
    int step = 0;
    for (auto _ : state) {
        actor->setPosition(10 + ++step % 2, 10, Actor::Record, true);
        state.PauseTiming();
        ChangeManager::discardHistory();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RecordedMoveWithWaypoints)->Apply(sizes);

} // namespace

BENCHMARK_MAIN();
