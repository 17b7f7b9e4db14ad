// The grid options of a slate (1079).

#include "resources/dialogs/DialogTemplates.h"

#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

DialogTemplate gridOptionsTemplate()
{
    using C = DialogItemClass;
    DialogTemplate t = propertyDialogFrame(u8"网格选项", 156, 62);
    // OK and Cancel are listed first, so they come before the check boxes in the tab order
    // although they stand at the right. WS_GROUP on 101 ends the group the buttons are in. The ids
    // are written as numbers, so any code that looks these controls up must use the same ones.
    t.items = {
        {C::Button, IDOK, gbText(u8"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP, 102, 7, 46, 14},
        {C::Button, IDCANCEL, gbText(u8"取消"), BS_PUSHBUTTON | WS_TABSTOP, 102, 25, 46, 14},
        {C::Button, 101, gbText(u8"显示网格"), BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 8, 8, 86, 10},
        {C::Button, 102, gbText(u8"吸附到网格"), BS_AUTOCHECKBOX | WS_TABSTOP, 8, 22, 86, 10},
        {C::Static, 103, gbText(u8"网格大小"), SS_LEFT, 8, 42, 36, 9},
        {C::Edit, 104, "", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 46, 40, 32, 12},
        {C::Static, 105, gbText(u8"像素"), SS_LEFT, 82, 42, 18, 9},
    };
    return t;
}
