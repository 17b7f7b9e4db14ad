// Two whole numbers with their labels (27002); the box takes its caption from its caller
// and centres itself.

#include "resources/dialogs/DialogTemplates.h"

#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

// Lays out a small input box with a prompt (101) and two label and edit pairs, 1004 with 1001 and
// 1005 with 1003. The ids are bare numbers, so code that fills or reads the box must use the same
// ones.
DialogTemplate twoValueInputTemplate()
{
    using C = DialogItemClass;
    DialogTemplate t;
    t.fontFace = gbText(u8"宋体");
    t.pointSize = 9;
    t.cx = 196;
    t.cy = 72;
    // Each label precedes its edit, and Tab goes from 1001 to 1003, then OK and Cancel.
    t.items = {
        {C::Static, 101, "", SS_LEFT, 7, 6, 182, 18},
        {C::Static, 1004, "", SS_LEFT, 7, 31, 82, 9},
        {C::Edit, 1001, "", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 92, 29, 44, 12},
        {C::Static, 1005, "", SS_LEFT, 7, 50, 82, 9},
        {C::Edit, 1003, "", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 92, 48, 44, 12},
        {C::Button, IDOK, gbText(u8"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP, 144, 28, 45, 14},
        {C::Button, IDCANCEL, gbText(u8"取消"), BS_PUSHBUTTON | WS_TABSTOP, 144, 47, 45, 14},
    };
    return t;
}
