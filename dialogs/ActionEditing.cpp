/*
 * Sends a request to edit an action or a script to the callback held in one of two slots, and to
 * the link dialogs when that slot is empty. Each slot is a function-local static that its setter
 * swaps, handing back the old callback so that a caller can restore it later.
 */
#include "dialogs/ActionEditing.h"

#include "dialogs/SelectSceneDialog.h"
#include "dialogs/UrlLinkEditDlg.h"
#include "model/scripts/ActionScript.h"

namespace {

ActionPropertiesEditor& installedEditor()
{
    static ActionPropertiesEditor editor;
    return editor;
}

ScriptEditor& installedScriptEditor()
{
    static ScriptEditor editor;
    return editor;
}

} // namespace

ActionPropertiesEditor setActionPropertiesEditor(ActionPropertiesEditor editor)
{
    // Moved out before the assignment overwrites the slot. Passing an empty function uninstalls
    // the editor and brings the fallback back.
    ActionPropertiesEditor previous = std::move(installedEditor());
    installedEditor() = std::move(editor);
    return previous;
}

bool editActionProperties(TWindow* owner, ActionScript* action)
{
    // A copy: the editor may replace itself while it runs.
    if (ActionPropertiesEditor editor = installedEditor())
        return editor(owner, action);
    return editLinkAction(owner, action);
}

bool editLinkAction(TWindow* owner, ActionScript* action)
{
    if (!action)
        return false;
    const int kind = action->getKind();
    if (kind >= 1 && kind <= 6)
        return editSceneLink(owner, action);
    if (kind == ActionKinds::GoToAddress || kind == ActionKinds::GoToAddressInFrame || kind == 60)
        return editUrlLink(owner, action);
    return false;
}

ScriptEditor setScriptEditor(ScriptEditor editor)
{
    ScriptEditor previous = std::move(installedScriptEditor());
    installedScriptEditor() = std::move(editor);
    return previous;
}

bool openScriptEditor(TWindow* parent, Script* script, bool quiet)
{
    if (ScriptEditor editor = installedScriptEditor())
        return editor(parent, script, quiet);
    // A script that is not an ActionScript casts to null, which editLinkAction answers with false.
    return editLinkAction(parent, dynamic_cast<ActionScript*>(script));
}
