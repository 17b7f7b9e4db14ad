#pragma once
// The menu of new actions, offered by the new-action command and as the timeline's own
// popup menu, and the script each of its commands makes.

#include "platform/win32/Menu.h"

#include <memory>

class DesignElement;
class Script;

// The commands of the action menu.
enum : int {
    FirstActionCommand = 23001,
    LastActionCommand = 23036,
};

// Fills the popup menu: for a scene as the production manager's target only the scene
// part; otherwise (an actor, or no target) the actor part, then the scene part. The
// commands whose action would find no target are greyed.
void buildActionMenu(HMENU menu);

// A new script for the command, neither timed nor filed; none for a command without a
// script. Only the trace commands give it a target (the shown scene).
std::unique_ptr<Script> createScriptForCommand(DesignElement* owner, int command);

// Whether the new script, filed with the owner, acts on something: its own target, the
// owner, or the production for the production's own actions.
bool findsTarget(DesignElement* owner, const Script& script);
