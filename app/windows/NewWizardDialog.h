#pragma once
// The wizard chooser "Tavu 向导" (template 21), modal on the start dialog: the banner
// button closes both dialogs and sends the text-effect wizard's command (11872), the
// menu button the menu wizard's (11871) to the main window.

#include "platform/owl/Dialog.h"

class NewWizardDialog : public TDialog {
public:
    explicit NewWizardDialog(TWindow* parent);

    void CmBanner();
    void CmMenu();

private:
    void runWizard(UINT command);

    DECLARE_RESPONSE_TABLE(NewWizardDialog);
};
