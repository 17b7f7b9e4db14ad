/*
 * Turns each button into a command number, closes the chooser and the dialog beneath it, then
 * sends the number to the main window.
 */
#include "app/windows/NewWizardDialog.h"

#include "platform/owl/Application.h"
#include "platform/owl/FrameWindow.h"
#include "resources/dialogs/StartDialogIds.h"

DEFINE_RESPONSE_TABLE1(NewWizardDialog, TDialog)
EV_COMMAND(NewWizardIds::Banner, CmBanner),
EV_COMMAND(NewWizardIds::Menu, CmMenu),
END_RESPONSE_TABLE;

NewWizardDialog::NewWizardDialog(TWindow* parent)
    : TDialog(parent, NewWizardIds::Template)
{
}

void NewWizardDialog::CmBanner() { runWizard(11872); }

void NewWizardDialog::CmMenu() { runWizard(11871); }

void NewWizardDialog::runWizard(UINT command)
{
    TWindow* parent = Parent;
    // Both dialogs are told to close before the command goes out, because SendMessage returns only
    // when the command has been handled.
    CloseWindow(IDCANCEL);
    if (parent)
        parent->CloseWindow(0);
    if (TApplication* app = TApplication::Current())
        if (TFrameWindow* main = app->GetMainWindow(); main && main->GetHandle())
            main->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(command), 0), 0);
}
