/*
 * Looks up stage command ids in a fixed table and carries them out on a text-effect actor.
 * chooseEffect and removeEffect both start with that lookup and refuse commands that are not
 * theirs before they change anything. An effect built by makeEffectFor goes straight to setEffect,
 * which takes it over. Where a rebuild follows, it comes after setEffect, since it applies what
 * the phases hold at that moment.
 */
#include "model/effects/EffectCommands.h"

#include "model/actors/TextActor.h"
#include "model/actors/TextEffectActor.h"
#include "model/effects/CompressEffect.h"
#include "model/effects/ExImplodeEffect.h"
#include "model/effects/FlyInEffect.h"
#include "model/effects/SlideEffect.h"
#include "model/effects/SpinExpandEffect.h"
#include "model/effects/TypewriterEffect.h"
#include "model/effects/WaveEffect.h"
#include "model/scripts/EffectScript.h"

#include <array>
#include <iterator>

namespace {

using Action = EffectCommand::Action;

constexpr int firstArrival = 23031;
constexpr int firstLeaving = 23041;
// The position is the id's distance from the first id of its phase, so the order here must match
// the cases in makeEffectFor. Ten entries fill 23031 to 23040 exactly; one more would run into the
// leaving ids.
constexpr Action actions[] = {Action::MakeEffect, Action::MakeEffect, Action::MakeEffect, Action::MakeEffect,
                              Action::MakeEffect, Action::MakeEffect, Action::MakeEffect, Action::NoEffect,
                              Action::Properties, Action::Remove};
constexpr int perPhase = int(std::size(actions));

} // namespace

const EffectCommand* findEffectCommand(int id)
{
    // Built on the first call and kept, so the pointers handed out stay valid between calls.
    static const auto table = [] {
        std::array<EffectCommand, 2 * perPhase> commands{};
        for (int i = 0; i < perPhase; ++i) {
            commands[i] = EffectCommand{firstArrival + i, EffectPhases::Arrival, actions[i]};
            commands[perPhase + i] = EffectCommand{firstLeaving + i, EffectPhases::Leaving, actions[i]};
        }
        return commands;
    }();
    for (const EffectCommand& command : table)
        if (command.id == id)
            return &command;
    return nullptr;
}

Effect* makeEffectFor(const EffectCommand& command)
{
    if (command.action != Action::MakeEffect)
        return nullptr;
    // Both phases share one switch: 23044 on leaving gives 23044 - 23041 = 3, the same FlyInEffect
    // as 23034 on arrival.
    const int first = command.phase == EffectPhases::Arrival ? firstArrival : firstLeaving;
    switch (command.id - first) {
    case 0: {
        auto* slide = new SlideEffect(nullptr);
        slide->setPlacement(0);
        return slide;
    }
    case 1: return new SpinExpandEffect();
    case 2: return new WaveEffect();
    case 3: return new FlyInEffect();
    case 4: return new CompressEffect();
    case 5: return new ExImplodeEffect();
    case 6: return new TypewriterEffect();
    default: return nullptr;
    }
}

TextEffectActor* chooseEffect(int commandId, Actor* actor, bool& made)
{
    made = false;
    const EffectCommand* command = findEffectCommand(commandId);
    if (!command || (command->action != Action::MakeEffect && command->action != Action::NoEffect))
        return nullptr;
    auto* effects = dynamic_cast<TextEffectActor*>(actor);
    if (!effects) {
        auto* text = dynamic_cast<TextActor*>(actor);
        if (!text)
            return nullptr;
        // Read before the constructor below, which moves the text to (0, 0).
        int x = 0, y = 0, width = 0, height = 0;
        text->getPosition(x, y);
        text->getSize(width, height);
        effects = new TextEffectActor(text, x, y, width, height);
        made = true;
        // Reached for a new actor only; one that already existed keeps the effects of its other
        // phases.
        for (std::int32_t phase : {EffectPhases::Arrival, EffectPhases::View, EffectPhases::Leaving})
            if (phase != command->phase)
                effects->setEffect(phase, nullptr);
    }
    // For a command that chooses none, makeEffectFor answers null, which setEffect turns into a
    // NoEffect.
    effects->setEffect(command->phase, makeEffectFor(*command));
    effects->rebuild();
    return effects;
}

TextActor* removeEffect(int commandId, TextEffectActor* actor)
{
    const EffectCommand* command = findEffectCommand(commandId);
    if (!actor || !command || command->action != Action::Remove)
        return nullptr;
    actor->setEffect(command->phase, nullptr);
    // No rebuild on this path, because releaseText destroys the scripts a rebuild would run.
    if (actor->hasOnlyNoEffects())
        return actor->releaseText();
    // The letters must no longer show the effect removed.
    actor->rebuild();
    return nullptr;
}
