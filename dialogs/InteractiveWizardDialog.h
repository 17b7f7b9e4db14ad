#pragma once
// The base of the button and menu wizards on a MenuActor: the look ("颜色、填充、边界..." /
// "菜单外观...", the menu properties) and the label font (the text properties), both
// taking effect at once, and the item dialog. Finishing asks to raise the item height
// when the label font is taller (Yes/No, "文字可能不适合项目"), sets the wizard's layout,
// rebuilds the menu, discards the undo history and, after the common finish, breaks every
// item's description into lines for the menu's description box. Cancel writes no answers;
// a menu changed meanwhile (look, font, items) is rebuilt, which announces it.
//
// The menu is looked up again on every use: a rebuild of the stage under the wizard
// leaves it standing, a deleted menu leaves the wizard doing nothing.

#include "dialogs/WizardDialog.h"
#include "framework/observers/ObserverRef.h"

class MenuActor;
class MenuActorItem;

class InteractiveWizardDialog : public WizardDialog {
public:
    InteractiveWizardDialog(TWindow* parent, int resourceId, MenuActor* menu, TModule* module = nullptr);

    bool applyToModel() override;
    void afterApply() override;
    // The layout the wizard stands for: the base a button (2).
    virtual int layoutKind() const;

protected:
    MenuActor* menu();
    // The item dialog on the item: its result.
    int editMenuItem(MenuActorItem* item);
    void rebuildOnCancel() override;

private:
    void editTextProperties();
    void editAppearance();

    ObserverRef menu_;

    DECLARE_RESPONSE_TABLE(InteractiveWizardDialog);
};
