#pragma once
// How the dialogs open an action's own editor: the scene dialog's end action goes to the
// action editor that the application installs (the sequencer's); without one, to the
// link kinds' dialogs below. A script's editor (a menu item's click action) is the
// sequencer's editScript, installed the same way.

#include <functional>

class ActionScript;
class Script;
class TWindow;

// True when the action was accepted.
using ActionPropertiesEditor = std::function<bool(TWindow* owner, ActionScript* action)>;
// Answers the previous editor.
ActionPropertiesEditor setActionPropertiesEditor(ActionPropertiesEditor editor);
bool editActionProperties(TWindow* owner, ActionScript* action);

// The dialogs of the link kinds: 1 to 6 the scene selector, 21, 22 and 60 the link
// dialog; false for any other kind, which these dialogs do not edit.
bool editLinkAction(TWindow* owner, ActionScript* action);

// The sequencer's editScript (parent, script, quiet), installed by the application: true
// when the script was accepted. Answers the previous one.
using ScriptEditor = std::function<bool(TWindow* parent, Script* script, bool quiet)>;
ScriptEditor setScriptEditor(ScriptEditor editor);
// The installed script editor; without one, an action goes to the link kinds' dialogs.
bool openScriptEditor(TWindow* parent, Script* script, bool quiet);
