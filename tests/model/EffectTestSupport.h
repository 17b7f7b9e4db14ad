#pragma once
// Shared pieces of the text-effect tests: a text inside a text-effect actor on the
// stage, phases set to chosen times, and the scripts the effects attach to actors.

#include "ScriptTestSupport.h"

#include "model/actors/TextActor.h"
#include "model/actors/TextEffectActor.h"
#include "model/effects/Effect.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/EffectScript.h"
#include "model/scripts/PropertyAnimation.h"
#include "model/scripts/ScriptGroup.h"
#include "model/scripts/ScriptTable.h"
#include "model/scripts/WaypointScript.h"

#include <vector>

// The scripts of the actor's scene-start table of class T (and, for actions and
// animations, of the kind given), in table order.
template <class T>
std::vector<T*> sceneStartScripts(const Actor* actor, int kind = -1)
{
    std::vector<T*> found;
    const ScriptTable* table = actor->findScriptTable(TriggerEvents::SceneStart);
    if (!table)
        return found;
    for (const ScriptGroup* group : table->groups())
        for (Script* script : group->scripts())
            if (auto* typed = dynamic_cast<T*>(script); typed && (kind < 0 || script->getKind() == kind))
                found.push_back(typed);
    return found;
}

// The start times of the actor's show (110) or hide (111) actions.
inline std::vector<std::int32_t> showHideTimes(const Actor* actor, int kind)
{
    std::vector<std::int32_t> times;
    for (const ActionScript* action : sceneStartScripts<ActionScript>(actor, kind))
        times.push_back(action->getStartTime());
    return times;
}

inline SIZE sizeOf(const Actor* actor)
{
    int width = 0, height = 0;
    actor->getSize(width, height);
    return SIZE{width, height};
}

inline POINT positionOf(const Actor* actor)
{
    int x = 0, y = 0;
    actor->getPosition(x, y);
    return POINT{x, y};
}

// A text in a text-effect actor at (100, 50) in the stage scene of 10000 ms.
class EffectFixture : public ScriptFixture {
protected:
    explicit EffectFixture(const std::string& content = "ABC")
    {
        text = place(new TextActor(content, 0x00204080, 100, 50, 80, 20));
        effects = new TextEffectActor(text, 100, 50, 80, 20);
        place(effects);
    }

    EffectScript* phase(int number) const { return effects->phaseScript(number); }
    const OwnedPtrVector<Actor>& made(int number) const { return phase(number)->actorList(); }

    // The phase runs from start to end; then it takes the effect, and the actor rebuilds.
    void applyOver(int number, Effect* effect, std::int32_t start, std::int32_t end)
    {
        phase(number)->setStartTime(start);
        phase(number)->setEndTime(end);
        effects->setEffect(number, effect);
        effects->rebuild();
    }

    TextActor* text = nullptr;
    TextEffectActor* effects = nullptr;
};
