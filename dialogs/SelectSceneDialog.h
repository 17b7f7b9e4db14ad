#pragma once
// A scene-link action (template 4, "选择布景"): the next (kind 2), previous (3) or an
// earlier scene (5), the start of the scene (4, keeping its time offset) or a named
// scene (1, by its index in the production). OK writes the kind of the radio that is on
// (none on: the kind stays), then the scene index or the offset, and announces the
// action. A named scene without a choice in the list keeps its index.

#include "dialogs/PropertyDialog.h"
#include "framework/observers/ObserverRef.h"

class ActionScript;

class SelectSceneDialog : public PropertyDialog {
public:
    SelectSceneDialog(TWindow* parent, ActionScript* action);

    void SetupWindow() override;
    bool CanClose() override;

private:
    void updateControls();
    ActionScript* action();
    // The kind of the radio that is on, or 0.
    int chosenKind() const;

    ObserverRef action_;
    TListBox* scenes_;

    DECLARE_RESPONSE_TABLE(SelectSceneDialog);
};

// The action editor's entry (kinds 1 to 6): true on OK.
bool editSceneLink(TWindow* parent, ActionScript* action);
