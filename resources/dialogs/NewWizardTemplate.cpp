// The wizard chooser "Tavu 向导": a banner or a menu, each button with its description.

#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "resources/dialogs/StartDialogIds.h"

// Builds a centred dialog in which each wizard is a push button with its description to the right,
// above a row of OK, Cancel and help. The frame is filled in field by field here instead of coming
// from propertyDialogFrame.
DialogTemplate newWizardTemplate()
{
    using C = DialogItemClass;
    using namespace NewWizardIds;
    DialogTemplate t;
    // Adds to the default style instead of replacing it.
    t.style |= DS_CENTER;
    t.caption = gbText(u8"Tavu 向导");
    t.fontFace = gbText(u8"宋体");
    t.pointSize = 9;
    t.cx = 250;
    t.cy = 104;
    // WS_GROUP on the first wizard button starts a group that no later item ends, so the arrow
    // keys move through all the buttons.
    t.items = {
        {C::Static, Prompt, gbText(u8"请选择一个要使用的向导："), SS_LEFT, 7, 7, 200, 9},
        {C::Button, Banner, gbText(u8"横幅"), BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 7, 22, 50, 14},
        {C::Static, BannerText, gbText(u8"转换文字到一个具有多种不同样式的吸引目光的横幅。"), SS_LEFT, 64, 22, 179, 20},
        {C::Button, Menu, gbText(u8"菜单"), BS_PUSHBUTTON | WS_TABSTOP, 7, 50, 50, 14},
        {C::Static, MenuText, gbText(u8"创建一个链接到其他布景或网页的交互式菜单。"), SS_LEFT, 64, 50, 179, 20},
        {C::Button, IDOK, gbText(u8"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP, 79, 83, 50, 14},
        {C::Button, IDCANCEL, gbText(u8"取消"), BS_PUSHBUTTON | WS_TABSTOP, 136, 83, 50, 14},
        {C::Button, Help, gbText(u8"帮助"), BS_PUSHBUTTON | WS_TABSTOP, 193, 83, 50, 14},
    };
    return t;
}
