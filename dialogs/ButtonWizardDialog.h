#pragma once
// The button wizard (template 33, "按键向导") on a button menu: its one item's caption and
// click ("标题、点击...", nothing on a menu without items), its look and its font.
// Finishing always makes the menu a button (layout 2). No page picture.

#include "dialogs/InteractiveWizardDialog.h"

class ButtonWizardDialog : public InteractiveWizardDialog {
public:
    ButtonWizardDialog(TWindow* parent, MenuActor* menu, TModule* module = nullptr);

private:
    // Command 105: the item dialog on the first item.
    void editItem();

    DECLARE_RESPONSE_TABLE(ButtonWizardDialog);
};

// The stage's entry: the wizard's result.
int runButtonWizard(TWindow* parent, MenuActor* menu);
