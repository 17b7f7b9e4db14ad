// The start dialog "开始使用": what to begin with, the recent designs, the version check.

#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "resources/dialogs/StartDialogIds.h"

// Builds the start dialog as a DialogTemplate in memory: frame, font and size first, then the
// controls as one list. The order of that list matters, since a Windows dialog takes its Tab order
// and its radio groups from the order of its items.
DialogTemplate startDialogTemplate()
{
    using C = DialogItemClass;
    using namespace StartIds;
    DialogTemplate t;
    t.style |= DS_CENTER;
    t.caption = gbText(u8"开始使用");
    t.fontFace = gbText(u8"宋体");
    t.pointSize = 9;
    // With the 7 unit margin, the last button ends at 215 + 50 = 265 of 272 across and 175 + 14 =
    // 189 of 196 down.
    t.cx = 272;
    t.cy = 196;
    // WS_GROUP is left out here and added to the first radio button alone. The group then runs
    // until CheckVersion, the next item with WS_GROUP, so checking one of the five choices clears
    // the others.
    const DWORD radio = BS_AUTORADIOBUTTON | WS_TABSTOP;
    t.items = {
        {C::Static, Prompt, gbText(u8"请选择一个选项："), SS_LEFT, 7, 7, 200, 9},
        {C::Button, NewDesign, gbText(u8"创建一个新的空白设计"), radio | WS_GROUP, 14, 21, 240, 10},
        {C::Button, RecentDesign, gbText(u8"打开一个最近使用的设计："), radio, 14, 35, 240, 10},
        {C::ListBox, RecentList, "", LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP, 26, 48, 232, 54},
        {C::Button, ExistingDesign, gbText(u8"打开一个存在的设计"), radio, 14, 107, 240, 10},
        {C::Button, Wizard, gbText(u8"使用向导创建一个菜单或横幅"), radio, 14, 121, 240, 10},
        {C::Button, Guide, gbText(u8"打开“开始使用”指南（推荐给首次使用的用户）"), radio, 14, 135, 250, 10},
        {C::Button, CheckVersion, gbText(u8"我有最新的版本吗？"), BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 7, 154, 96, 14},
        {C::Button, Help, gbText(u8"帮助"), BS_PUSHBUTTON | WS_TABSTOP, 7, 175, 50, 14},
        {C::Button, IDOK, gbText(u8"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP, 158, 175, 50, 14},
        {C::Button, IDCANCEL, gbText(u8"取消"), BS_PUSHBUTTON | WS_TABSTOP, 215, 175, 50, 14},
    };
    return t;
}
