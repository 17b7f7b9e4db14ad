// Dialog templates, in dialog units.

#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "platform/window/Resources.h"
#include "resources/StudioResources.h"
#include "resources/dialogs/StartDialogIds.h"

namespace {

using C = DialogItemClass;

// The grid options of a slate.
DialogTemplate gridOptions()
{
    DialogTemplate t;
    t.style |= DS_CENTER;
    t.caption = gbText(u8"网格选项");
    t.fontFace = gbText(u8"宋体");
    t.pointSize = 9;
    t.cx = 156;
    t.cy = 62;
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

// The do-not-show-again message box: no caption text or system menu of its own.
DialogTemplate messageBox(bool large)
{
    DialogTemplate t;
    t.style = DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | (large ? DS_CENTER : 0);
    t.fontFace = gbText(u8"宋体");
    t.pointSize = 9;
    const std::string& check = gbText(u8"以后不再显示该讯息");
    const DWORD checkStyle = BS_AUTOCHECKBOX | WS_TABSTOP;
    if (large) {
        t.cx = 310;
        t.cy = 182;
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

// Two whole numbers with their labels; the box takes its caption from its caller and
// centres itself.
DialogTemplate twoValueInput()
{
    DialogTemplate t;
    t.fontFace = gbText(u8"宋体");
    t.pointSize = 9;
    t.cx = 196;
    t.cy = 72;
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

} // namespace

void registerStudioDialogs()
{
    registerDialogResource(1079, gridOptions());
    registerDialogResource(20110, messageBox(false));
    registerDialogResource(20111, messageBox(true));
    registerDialogResource(27002, twoValueInput());
    registerDialogResource(SplashIds::Template, splashTemplate());
    registerDialogResource(StartIds::Template, startDialogTemplate());
    registerDialogResource(NewWizardIds::Template, newWizardTemplate());
}
