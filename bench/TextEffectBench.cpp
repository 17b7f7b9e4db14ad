// Rebuilding a text-effect actor, as every announced change of it does (a move, a
// property edit, a phase time): a fly-in arrival, the view phase's NoEffect and an
// implode leaving on texts of 50, 200 and 800 letters of mixed Chinese and ASCII. For
// scale: splitting the text into its letters alone, and a rebuild with no effect in any
// phase (three copies of the text).

#include "model/actors/TextActor.h"
#include "model/actors/TextEffectActor.h"
#include "model/effects/ExImplodeEffect.h"
#include "model/effects/FlyInEffect.h"
#include "model/effects/SplitSettings.h"
#include "model/manager/ProductionManager.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/Random.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

std::string letters(std::size_t count)
{
    const std::string pieces[] = {gbText(u8"文"), "a", gbText(u8"字"), "B", " ", gbText(u8"效"), "c", gbText(u8"果")};
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += pieces[i % std::size(pieces)];
    return text;
}

// A production whose stage holds one text-effect actor around a text of n letters.
struct Stage {
    explicit Stage(std::size_t n, bool withEffects)
    {
        manager.replaceProduction(manager.newProduction());
        Scene* scene = manager.getProduction()->sceneAt(0);
        manager.attachStage(scene, nullptr);
        auto* text = new TextActor(letters(n), 0x00204080, 20, 40, 400, 24);
        scene->getMainLayer()->appendChild(text);
        effects = new TextEffectActor(text, 20, 40, 400, 24);
        scene->getMainLayer()->appendChild(effects);
        if (withEffects) {
            effects->setEffect(0, new FlyInEffect());
            effects->setEffect(2, new ExImplodeEffect());
        }
        effects->rebuild();
    }
    ProductionManager manager;
    TextEffectActor* effects = nullptr;
};

void Rebuild(benchmark::State& state)
{
    crtSrand(1);
    Stage stage(std::size_t(state.range(0)), true);
    for (auto _ : state)
        stage.effects->rebuild();
    state.counters["actors"] = double(stage.effects->getLetters()->children().size());
}
BENCHMARK(Rebuild)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

void RebuildWithoutEffects(benchmark::State& state)
{
    Stage stage(std::size_t(state.range(0)), false);
    for (auto _ : state)
        stage.effects->rebuild();
}
BENCHMARK(RebuildWithoutEffects)->Arg(200)->Unit(benchmark::kMillisecond);

void SplitIntoLetters(benchmark::State& state)
{
    TextActor text(letters(std::size_t(state.range(0))), 0, 0, 0, 400, 24);
    OwnedPtrVector<Actor> list(true);
    for (auto _ : state) {
        list.clear();
        SplitSettings::instance().split(list, &text, true);
    }
}
BENCHMARK(SplitIntoLetters)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
