/*
 * Lets three buttons share one handler, which receives the pressed button's command id and closes
 * the dialog with it as the result.
 */
#include "dialogs/NewLinkDialog.h"

#include "resources/dialogs/MenuItemIds.h"

using namespace NewLinkIds;

DEFINE_RESPONSE_TABLE1(NewLinkDialog, TDialog)
EV_COMMAND_AND_ID(ExistingScene, choose), EV_COMMAND_AND_ID(NewScene, choose), EV_COMMAND_AND_ID(WebPage, choose),
END_RESPONSE_TABLE;

NewLinkDialog::NewLinkDialog(TWindow* parent, TModule* module)
    : TDialog(parent, Template, module)
{
}

void NewLinkDialog::choose(UINT id) { Destroy(int(id)); }
