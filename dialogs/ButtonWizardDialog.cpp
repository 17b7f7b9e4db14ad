/*
 * Adds one command to the interactive wizard, which hands the menu's first item to editMenuItem
 * and then reports the actor as changed.
 */
#include "dialogs/ButtonWizardDialog.h"

#include "model/actors/MenuActor.h"
#include "resources/dialogs/WizardIds.h"

DEFINE_RESPONSE_TABLE1(ButtonWizardDialog, InteractiveWizardDialog)
EV_COMMAND(ButtonWizardIds::Item, editItem),
END_RESPONSE_TABLE;

ButtonWizardDialog::ButtonWizardDialog(TWindow* parent, MenuActor* menu, TModule* module)
    : InteractiveWizardDialog(parent, ButtonWizardIds::Template, menu, module)
{
}

void ButtonWizardDialog::editItem()
{
    MenuActor* edited = menu();
    // Calling front() on an empty list is undefined, so a menu without items has to stop here.
    if (!edited || edited->items().empty())
        return;
    // The click action's edits take effect at once, whatever the dialog's end.
    editMenuItem(edited->items().front());
    actorChangedInPlace();
}

int runButtonWizard(TWindow* parent, MenuActor* menu)
{
    ButtonWizardDialog wizard(parent, menu);
    return wizard.Execute();
}
