// The look of a menu's items (20): item height, the highlight with its two colours and
// opacities, the bullet, the border with its edges, and the description switch.

#include "resources/dialogs/DialogTemplates.h"
#include "resources/dialogs/MenuDialogIds.h"

#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

DialogTemplate menuPropertiesTemplate()
{
    using C = DialogItemClass;
    using namespace MenuPropertiesIds;
    constexpr DWORD button = BS_PUSHBUTTON | WS_TABSTOP;
    constexpr DWORD check = BS_AUTOCHECKBOX | WS_TABSTOP;
    // For ItemHeight and Thickness, where a value outside the list may be typed.
    constexpr DWORD editable = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP;
    // For the opacities and the bullet shape, where only a listed entry can be chosen.
    constexpr DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    DialogTemplate t = propertyDialogFrame(u8"菜单项目外观", 277, 212);
    // The colour rows share their columns: button at 17, swatch at 92 and, where there is one,
    // opacity at 162. The swatches are SS_OWNERDRAW, so they stay blank unless the dialog paints
    // them. WS_GROUP on BulletLeft starts the radio pair; no later item starts another group, so a
    // further set of radio buttons would need its own WS_GROUP. The edge boxes surround EdgeFrame,
    // which spans 150 to 190 across and 175 to 189 down: the top one ends at 173, the bottom one
    // starts at 191, the left one ends at 146 and the right one starts at 194. Move the five
    // together.
    t.items = {
        {C::Static, -1, gbText(u8"项目高度（像素）"), SS_LEFT, 7, 9, 72, 9},
        {C::ComboBox, ItemHeight, "", editable, 82, 7, 40, 120},
        {C::Button, Fill, gbText(u8"填充菜单项目背景"), check, 7, 27, 110, 10},
        {C::Static, -1, "Alpha %", SS_LEFT, 162, 28, 40, 9},
        {C::Button, NormalColour, gbText(u8"正常颜色..."), button, 17, 40, 70, 14},
        {C::Static, NormalSwatch, "", SS_OWNERDRAW, 92, 40, 60, 14},
        {C::ComboBox, NormalAlpha, "", list, 162, 40, 40, 120},
        {C::Button, MouseOverColour, gbText(u8"鼠标移过颜色..."), button, 17, 58, 70, 14},
        {C::Static, MouseOverSwatch, "", SS_OWNERDRAW, 92, 58, 60, 14},
        {C::ComboBox, MouseOverAlpha, "", list, 162, 58, 40, 120},
        {C::Button, Bullet, gbText(u8"项目符号"), check, 7, 79, 70, 10},
        {C::Button, BulletColour, gbText(u8"项目符号颜色..."), button, 17, 92, 70, 14},
        {C::Static, BulletSwatch, "", SS_OWNERDRAW, 92, 92, 60, 14},
        {C::Static, -1, gbText(u8"布置："), SS_LEFT, 17, 113, 28, 9},
        {C::Button, BulletLeft, gbText(u8"左"), BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 46, 112, 26, 10},
        {C::Button, BulletRight, gbText(u8"右"), BS_AUTORADIOBUTTON | WS_TABSTOP, 74, 112, 26, 10},
        {C::Static, -1, gbText(u8"项目符号样式："), SS_LEFT, 104, 113, 58, 9},
        {C::ComboBox, BulletShape, "", list, 162, 111, 70, 120},
        {C::Button, Border, gbText(u8"边界"), check, 7, 132, 70, 10},
        {C::Button, BorderColour, gbText(u8"边界颜色..."), button, 17, 145, 70, 14},
        {C::Static, BorderSwatch, "", SS_OWNERDRAW, 92, 145, 60, 14},
        {C::ComboBox, BorderAlpha, "", list, 162, 145, 40, 120},
        {C::Static, -1, gbText(u8"边界厚度"), SS_LEFT, 17, 167, 40, 9},
        {C::ComboBox, Thickness, "", editable, 58, 165, 30, 120},
        {C::Static, EdgeFrame, "", SS_ETCHEDFRAME, 150, 175, 40, 14},
        {C::Button, TopEdge, gbText(u8"顶部"), check, 158, 163, 34, 10},
        {C::Button, LeftEdge, gbText(u8"左边"), check, 112, 177, 34, 10},
        {C::Button, RightEdge, gbText(u8"右边"), check, 194, 177, 34, 10},
        {C::Button, BottomEdge, gbText(u8"底部"), check, 158, 191, 34, 10},
        {C::Button, ShowDescription, gbText(u8"在多行文字演员中显示描述"), check, 7, 198, 140, 10},
        {C::Button, IDOK, gbText(u8"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP, 220, 7, 50, 14},
        {C::Button, IDCANCEL, gbText(u8"取消"), button, 220, 25, 50, 14},
        {C::Button, Help, gbText(u8"帮助"), button, 220, 43, 50, 14},
    };
    // OK, Cancel and Help close the list, so they come last in the tab order although they stand
    // at the top right.
    return t;
}
