/*
 * Chooses the icon class for a script, finds the icon already observing one, and opens a script's
 * editor through either. editScript first looks among the script's observers with ScriptIconFinder
 * and only then has createScriptIcon build a temporary icon, so both ways end in the same virtual
 * edit.
 */
#include "sequencer/icons/ScriptIconFactory.h"

#include "model/scripts/ColourAnimation.h"
#include "model/scripts/EffectScript.h"
#include "model/scripts/PathScript.h"
#include "model/scripts/Script.h"
#include "sequencer/core/ScriptSlateCore.h"
#include "sequencer/core/TimelineScale.h"
#include "sequencer/icons/ActionScriptIcon.h"
#include "sequencer/icons/ColourScriptIcon.h"
#include "sequencer/icons/EffectScriptIcon.h"
#include "sequencer/icons/PathScriptIcon.h"
#include "sequencer/icons/TargetedScriptIcon.h"

namespace {

// The row of a temporary icon, below any the timeline shows.
constexpr int temporaryRow = 30;

} // namespace

std::unique_ptr<ScriptIcon> createScriptIcon(ScriptSlateCore* core, Script* script, int row)
{
    if (!script)
        return nullptr;
    const int top = row * TimelineScale::RowHeight;
    // Tested before the types, so an untimed script becomes a mark whatever its class. The plain
    // bar comes last, for timed scripts that none of the casts match.
    if (!script->isTimed())
        return std::make_unique<ActionScriptIcon>(core, script, top);
    if (dynamic_cast<PathScript*>(script))
        return std::make_unique<PathScriptIcon>(core, script, top);
    if (dynamic_cast<ColourAnimation*>(script))
        return std::make_unique<ColourScriptIcon>(core, script, top);
    if (dynamic_cast<EffectScript*>(script))
        return std::make_unique<EffectScriptIcon>(core, script, top);
    return std::make_unique<TargetedScriptIcon>(core, script, top);
}

void ScriptIconFinder::visit(IObserver* observer)
{
    if (auto* icon = dynamic_cast<ScriptIcon*>(observer)) {
        found_ = icon;
        // Ends the walk, so a script with several icons yields the first one visited.
        setDone(true);
    }
}

ScriptIcon* findScriptIcon(Script* script)
{
    if (!script)
        return nullptr;
    ScriptIconFinder finder;
    script->visitObservers(&finder);
    return finder.found();
}

bool editScript(TWindow* parent, Script* script, bool quiet)
{
    ScriptIcon* icon = findScriptIcon(script);
    // Declared outside the block so that the temporary icon lives until edit has returned. A null
    // script leaves icon null and the answer is false.
    std::unique_ptr<ScriptIcon> temporary;
    if (!icon) {
        temporary = createScriptIcon(ScriptSlateCore::sequencerTimeline(), script, temporaryRow);
        icon = temporary.get();
    }
    return icon && icon->edit(parent, quiet);
}
