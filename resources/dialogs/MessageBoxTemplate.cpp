// The do-not-show-again message box (20110 compact, 20111 large): no caption text or
// system menu of its own.

#include "resources/dialogs/DialogTemplates.h"

#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

// Builds one of two layouts for the same message box, chosen by the flag. Both use id 102 for the
// message, 101 for the check box and the standard OK and Cancel ids, so code that addresses the
// controls by id need not know the size.
DialogTemplate messageBoxTemplate(bool large)
{
    using C = DialogItemClass;
    DialogTemplate t;
    // This assignment replaces the default style, so DS_SETFONT must be named here: without it a
    // Win32 template carries no font. Only the large box is centred by the system.
    t.style = DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | (large ? DS_CENTER : 0);
    t.fontFace = gbText(u8"宋体");
    t.pointSize = 9;
    const std::string& check = gbText(u8"以后不再显示该讯息");
    const DWORD checkStyle = BS_AUTOCHECKBOX | WS_TABSTOP;
    if (large) {
        t.cx = 310;
        t.cy = 182;
        // The check box comes before OK in the tab order here, but after Cancel in the compact
        // layout.
        t.items = {
            {C::Static, 102, gbText(u8"讯息..."), SS_LEFT, 9, 7, 292, 144},
            {C::Button, 101, check, checkStyle, 9, 162, 140, 10},
            {C::Button, IDOK, gbText(u8"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP, 196, 160, 50, 14},
            {C::Button, IDCANCEL, gbText(u8"取消"), BS_PUSHBUTTON | WS_TABSTOP, 251, 160, 50, 14},
        };
    } else {
        t.cx = 240;
        t.cy = 82;
        t.items = {
            {C::Static, 102, gbText(u8"讯息..."), SS_LEFT, 7, 7, 172, 55},
            {C::Button, IDOK, gbText(u8"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP, 186, 7, 47, 14},
            {C::Button, IDCANCEL, gbText(u8"取消"), BS_PUSHBUTTON | WS_TABSTOP, 186, 25, 47, 14},
            {C::Button, 101, check, checkStyle, 7, 67, 172, 10},
        };
    }
    return t;
}
