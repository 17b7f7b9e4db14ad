// Saves and opens a generated production of 100 scenes with 100 actors of 2 scripts
// each, and passes the same bytes through the primitive file streams as 16-bit values
// for comparison. The open benchmark also reports its peak heap use against the file's
// size.

#include "framework/streams/FileInputStream.h"
#include "framework/streams/FileOutputStream.h"
#include "framework/streams/StreamKinds.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/WaypointScript.h"
#include "model/tree/Actor.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/win32/MessageBox.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include <malloc.h>
#include <unistd.h>

namespace {

// Bytes currently held through operator new, and the highest value seen since the peak was last
// reset. Atomic, because allocations may come from more than one thread.
std::atomic<std::size_t> heapNow{0};
std::atomic<std::size_t> heapPeak{0};

void noteAllocated(void* p)
{
    if (!p)
        return;
    // The block's usable size is counted, not the requested one, because delete can ask for the
    // same figure again; the two then cancel exactly.
    const std::size_t now = heapNow += malloc_usable_size(p);
    std::size_t peak = heapPeak.load();
    // A failed exchange reloads peak, so the loop ends once this value is stored or another thread
    // has stored one at least as high.
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
}

} // namespace

// Replaces the global operator for the whole program, so library containers are counted too.
// Direct malloc calls are not.
void* operator new(std::size_t size)
{
    // A request for 0 bytes must still give a non-null pointer, hence at least 1.
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    noteAllocated(p);
    return p;
}

void* operator new[](std::size_t size) { return operator new(size); }

void operator delete(void* p) noexcept
{
    if (!p)
        return;
    // The size has to be read before the block is freed.
    heapNow -= malloc_usable_size(p);
    std::free(p);
}

void operator delete[](void* p) noexcept { operator delete(p); }
// The sized forms ignore the given size and subtract the usable one, to match what was added.
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

namespace {

constexpr int sceneCount = 100;
constexpr int actorsPerScene = 100;

// The process id keeps two runs at the same time from writing to each other's files.
std::string benchBase()
{
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp ? tmp : "/tmp") + "/tavu-design-bench-" + std::to_string(getpid());
}

ProductionManager& manager()
{
    static ProductionManager* made = [] {
        // Set before the manager exists, so a message box gets its default answer and does not
        // stop the run.
        setMessageBoxHook([](const MessageBoxCall& call) { return defaultMessageBoxAnswer(call.type); });
        return new ProductionManager();
    }();
    return *made;
}

// Builds 10,000 actors with 20,000 scripts. Names, places and times follow from the indices, so
// each run saves the same design.
void buildProduction()
{
    ProductionManager& pm = manager();
    pm.replaceProduction(pm.newProduction());
    Production* production = pm.getProduction();
    for (int s = 0; s < sceneCount; ++s) {
        // The new production already has a first scene, which is used as scene 0; adding 100 more
        // would give 101.
        Scene* scene = s == 0 ? production->sceneAt(0) : new Scene(production);
        if (s > 0)
            production->insertScene(scene, -1);
        scene->setTitle("scene " + std::to_string(s));
        for (int a = 0; a < actorsPerScene; ++a) {
            auto* actor = new Actor(a, s, 40, 20);
            actor->setName("actor " + std::to_string(a));
            scene->getMainLayer()->appendChild(actor);
            auto* show = new ActionScript(110, actor);
            // The starts are staggered by actor: for a = 3 this script starts at 300, and the
            // waypoint script below runs from 350 to 2300.
            show->setStartTime(100 * a);
            actor->addScript(6, show);
            auto* path = new WaypointScript(std::int16_t(a + 50), std::int16_t(s + 50), 40, 20);
            path->setTarget(actor);
            path->setStartTime(100 * a + 50);
            path->setEndTime(100 * a + 2000);
            actor->addScript(6, path);
        }
    }
}

// Owns the file that the benchmarks share: written once on construction, removed at program exit.
// Without it nothing can be measured, so a failed save aborts.
struct SavedDesign {
    SavedDesign()
    {
        buildProduction();
        if (!manager().saveFile(benchBase(), DesignMagic))
            std::abort();
    }
    ~SavedDesign() { std::remove(path.c_str()); }
    // saveFile gets the path without the ending; the file itself is found under this name.
    const std::string path = benchBase() + ".tvd";
};

const std::string& designPath()
{
    // The first call builds and saves the whole design, so it has to come before a timed loop.
    static const SavedDesign saved;
    return saved.path;
}

std::size_t designSize() { return std::size_t(std::filesystem::file_size(designPath())); }

void BM_SaveDesign(benchmark::State& state)
{
    // Called for its effect: it makes sure the manager holds a production to save.
    designPath();
    // A separate name, so the shared file that the other benchmarks read is not overwritten.
    const std::string base = benchBase() + "-save";
    for (auto _ : state)
        benchmark::DoNotOptimize(manager().saveFile(base, DesignMagic));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(designSize()));
    std::remove((base + ".tvd").c_str());
}
BENCHMARK(BM_SaveDesign)->Unit(benchmark::kMillisecond);

void BM_OpenDesign(benchmark::State& state)
{
    const std::string path = designPath();
    // Cuts off the 4 characters of ".tvd", because openFile takes the base path as saveFile does.
    const std::string base = path.substr(0, path.size() - 4);
    double peakRatio = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The previous production is dropped before the baseline is taken; otherwise its memory
        // would count in the baseline and its removal would fall into the timed open.
        manager().replaceProduction(nullptr);
        const std::size_t before = heapNow.load();
        // The peak restarts at the current level, so the difference below is the extra heap of
        // this open alone. With 5 MB before, a peak of 25 MB and a file of 4 MB, the ratio is 5.
        heapPeak = before;
        state.ResumeTiming();
        if (!manager().openFile(base, DesignMagic, false))
            state.SkipWithError("open failed");
        state.PauseTiming();
        // Overwritten in each round, so the counter reports the last open.
        peakRatio = double(heapPeak.load() - before) / double(designSize());
        state.ResumeTiming();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(designSize()));
    state.counters["file_bytes"] = double(designSize());
    state.counters["peak_heap_per_file_byte"] = peakRatio;
}
BENCHMARK(BM_OpenDesign)->Unit(benchmark::kMillisecond);

// The same number of bytes through the primitive streams, as 16-bit values.
void BM_PrimitiveWriteSameBytes(benchmark::State& state)
{
    // An odd last byte is left out: 1001 bytes give 500 values.
    const std::size_t words = designSize() / 2;
    const std::string path = benchBase() + "-primitive";
    for (auto _ : state) {
        FileOutputStream out(path);
        for (std::size_t i = 0; i < words; ++i)
            out.writeShort(std::int16_t(i));
        // Closing is part of the measured time, so output still buffered at that point is counted.
        benchmark::DoNotOptimize(out.close());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(designSize()));
    std::remove(path.c_str());
}
BENCHMARK(BM_PrimitiveWriteSameBytes)->Unit(benchmark::kMillisecond);

void BM_PrimitiveReadSameBytes(benchmark::State& state)
{
    // Asking for the size also creates the design file if no earlier benchmark has done so.
    const std::size_t words = designSize() / 2;
    for (auto _ : state) {
        FileInputStream in(designPath());
        std::int64_t sum = 0;
        for (std::size_t i = 0; i < words; ++i)
            sum += in.readShort();
        // Using the sum keeps the compiler from dropping the reads.
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(designSize()));
}
BENCHMARK(BM_PrimitiveReadSameBytes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
