#pragma once
// Making, finding and editing the timeline icons of scripts.

#include "framework/observers/ObserverVisitor.h"

#include <memory>

class Script;
class ScriptIcon;
class ScriptSlateCore;
class TWindow;

// The icon for the script in the row (y = row x 20), owned by the caller until it is
// added to a slate: a mark for an instantaneous action, a numbered bar for a path, a
// colour ramp for a colour animation, the default bar for every other timed script.
std::unique_ptr<ScriptIcon> createScriptIcon(ScriptSlateCore* core, Script* script, int row);

// The icon that shows the script, or none.
ScriptIcon* findScriptIcon(Script* script);

// Opens the script's editor through its icon, or through a temporary one on the
// sequencer's timeline when it has none (the temporary icon is gone afterwards). True
// when the user confirmed the editor; the editors announce the script's own change.
bool editScript(TWindow* parent, Script* script, bool quiet);

// Stops at the first observer that is a script icon.
class ScriptIconFinder : public ObserverVisitor {
public:
    void visit(IObserver* observer) override;
    ScriptIcon* found() const { return found_; }

private:
    ScriptIcon* found_ = nullptr;
};
