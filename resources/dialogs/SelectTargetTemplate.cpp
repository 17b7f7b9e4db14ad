// The element chooser's template: an explanation above an owner-drawn list of the scene's
// layers and actors, the buttons beside it.

#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "platform/window/Resources.h"
#include "resources/StudioResources.h"
#include "resources/dialogs/SelectTargetIds.h"

// Builds the chooser's layout and registers it under its resource number; nothing is returned to
// the caller. The explanation starts empty, so its text has to be set once the dialog exists.
void registerSelectTargetTemplate()
{
    using C = DialogItemClass;
    using namespace SelectTargetIds;
    DialogTemplate t;
    t.style |= DS_CENTER;
    t.caption = gbText(u8"选择目标演员");
    t.fontFace = gbText(u8"宋体");
    t.pointSize = 9;
    t.cx = 361;
    t.cy = 222;
    const DWORD button = BS_PUSHBUTTON | WS_TABSTOP;
    // The list has no LBS_HASSTRINGS, so each entry is a data value that the parent draws. Its
    // horizontal bar appears only once an extent wider than the list is set. The list ends at 36 +
    // 179 = 215, which leaves 7 of the 222.
    t.items = {
        {C::Static, Explanation, "", SS_LEFT, 7, 7, 280, 26},
        {C::ListBox, List, "", LBS_NOTIFY | LBS_OWNERDRAWFIXED | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP, 7,
         36, 280, 179},
        {C::Button, IDOK, gbText(u8"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP, 297, 7, 57, 14},
        {C::Button, IDCANCEL, gbText(u8"关闭"), button, 297, 25, 57, 14},
        {C::Button, Show, gbText(u8"显示"), button, 297, 58, 57, 14},
        {C::Button, Hide, gbText(u8"隐藏"), button, 297, 76, 57, 14},
        {C::Button, ShowAll, gbText(u8"全部显示"), button, 297, 100, 57, 14},
        {C::Button, HideAll, gbText(u8"全部隐藏"), button, 297, 118, 57, 14},
        {C::Button, Properties, gbText(u8"属性..."), button, 297, 150, 57, 14},
    };
    registerDialogResource(Template, t);
}
