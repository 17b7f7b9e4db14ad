// A long text (6).

#include "resources/dialogs/DialogTemplates.h"
#include "resources/dialogs/MediaDialogIds.h"

#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

// Builds a dialog that is one large edit field with OK and Cancel below it, placed 7 units from
// the frame's edges.
DialogTemplate multiLineEditTemplate()
{
    using C = DialogItemClass;
    DialogTemplate t = propertyDialogFrame(u8"多行文字框", 273, 146);
    // ES_WANTRETURN makes Enter start a new line in the text instead of pressing OK; without
    // ES_AUTOHSCROLL, long lines wrap.
    t.items = {
        {C::Edit, MultiLineEditIds::Text, "", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
         7, 7, 259, 112},
        {C::Button, IDOK, gbText(u8"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP, 161, 125, 50, 14},
        {C::Button, IDCANCEL, gbText(u8"取消"), BS_PUSHBUTTON | WS_TABSTOP, 216, 125, 50, 14},
    };
    return t;
}
