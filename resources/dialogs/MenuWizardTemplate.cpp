// The menu wizard (14): the page picture, the welcome, the layout with the look and
// text buttons, and the item list with its buttons.

#include "resources/dialogs/DialogTemplates.h"
#include "resources/dialogs/WizardIds.h"

#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

// Builds the dialog as data: a frame from propertyDialogFrame, then one flat list whose entries
// give class, id, text, style, position and size. The list order matters, since Win32 takes the
// tab order from it. A picture strip on the left stands beside the welcome, the layout row, the
// item list and the closing buttons, with etched lines between the sections.
DialogTemplate menuWizardTemplate()
{
    using C = DialogItemClass;
    using namespace InteractiveWizardIds;
    using namespace MenuWizardIds;
    // Shared by the plain buttons; OK carries BS_DEFPUSHBUTTON instead, so that Enter has one
    // default button to press.
    constexpr DWORD button = BS_PUSHBUTTON | WS_TABSTOP;
    DialogTemplate t = propertyDialogFrame(u8"菜单向导", 330, 201);
    // Positions are in dialog units. The item buttons start at 263 and are 60 wide, so they end at
    // 323 and leave 7 of the 330; MoveUp and MoveDown split the same width as 29 + 2 + 29.
    t.items = {
        {C::Static, WizardIds::Picture, "", SS_OWNERDRAW, 7, 7, 60, 176},
        {C::Static, Welcome,
         gbText(u8"欢迎使用 Tavu 菜单向导！该向导将创建一个可以链接到不同的布景或网页的交互式菜单。"), SS_LEFT, 76, 7,
         247, 20},
        {C::Static, UpperLine, "", SS_ETCHEDHORZ, 76, 31, 247, 1},
        {C::Static, LayoutLabel, gbText(u8"菜单布局"), SS_LEFT, 76, 42, 40, 9},
        {C::ComboBox, Layout, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 120, 40, 60, 60},
        {C::Button, Appearance, gbText(u8"菜单外观..."), button, 190, 39, 64, 14},
        {C::Button, InteractiveWizardIds::TextProperties, gbText(u8"文字属性..."), button, 259, 39, 64, 14},
        {C::Static, ItemsLabel, gbText(u8"菜单项目"), SS_LEFT, 76, 62, 60, 9},
        {C::ListBox, Items, "Items", LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 76, 73, 178, 90},
        {C::Button, NewItem, gbText(u8"新建..."), button, 263, 73, 60, 14},
        {C::Button, ItemProperties, gbText(u8"属性..."), button, 263, 90, 60, 14},
        {C::Button, DeleteItem, gbText(u8"删除"), button, 263, 107, 60, 14},
        {C::Button, ClearItems, gbText(u8"清除"), button, 263, 124, 60, 14},
        {C::Button, MoveUp, gbText(u8"上移"), button, 263, 141, 29, 14},
        {C::Button, MoveDown, gbText(u8"下移"), button, 294, 141, 29, 14},
        {C::Static, LowerLine, "", SS_ETCHEDHORZ, 76, 171, 247, 1},
        {C::Button, IDOK, gbText(u8"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP, 161, 180, 50, 14},
        {C::Button, IDCANCEL, gbText(u8"取消"), button, 217, 180, 50, 14},
        {C::Button, WizardIds::Help, gbText(u8"帮助"), button, 273, 180, 50, 14},
    };
    return t;
}
