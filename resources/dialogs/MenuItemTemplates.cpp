// A menu item's caption, description and click action (16), and the choice of what a new
// click action links to (19).

#include "resources/dialogs/DialogTemplates.h"
#include "resources/dialogs/MenuItemIds.h"

#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

namespace {

using C = DialogItemClass;
// Shared by both builders below; the default button of each spells out its own style instead.
constexpr DWORD button = BS_PUSHBUTTON | WS_TABSTOP;

} // namespace

DialogTemplate menuItemTemplate()
{
    using namespace MenuItemIds;
    DialogTemplate t = propertyDialogFrame(u8"菜单项目属性", 245, 190);
    // ES_WANTRETURN lets Enter start a new line in Description; without it Enter would press the
    // default OK button. Action is read-only but keeps its tab stop, so its text can be selected
    // and copied, not typed over. The bare Edit is the id 110 of the button, while C::Edit is the
    // control class; the scoped name keeps the two apart.
    t.items = {
        {C::Static, CaptionLabel, gbText(u8"标题"), SS_LEFT, 7, 9, 30, 9},
        {C::Edit, Caption, "", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 38, 7, 143, 12},
        {C::Static, DescriptionLabel, gbText(u8"描述"), SS_LEFT, 7, 27, 30, 9},
        {C::Edit, Description, "", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 38,
         25, 143, 86},
        {C::Button, ClickGroup, gbText(u8"鼠标点击事件转到："), BS_GROUPBOX, 7, 119, 231, 64},
        {C::Edit, Action, "", WS_BORDER | ES_AUTOHSCROLL | ES_READONLY | WS_TABSTOP, 15, 134, 215, 12},
        {C::Button, Edit, gbText(u8"编辑..."), button, 15, 155, 50, 14},
        {C::Button, Clear, gbText(u8"清除"), button, 70, 155, 50, 14},
        {C::Button, IDOK, gbText(u8"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP, 188, 7, 50, 14},
        {C::Button, IDCANCEL, gbText(u8"取消"), button, 188, 25, 50, 14},
        {C::Button, Help, gbText(u8"帮助"), button, 188, 43, 50, 14},
    };
    return t;
}

DialogTemplate newLinkTemplate()
{
    using namespace NewLinkIds;
    DialogTemplate t = propertyDialogFrame(u8"链接到...", 185, 76);
    // There is no IDOK: each of the three choices is a button with its own id, and ExistingScene
    // is the default that Enter presses. The buttons are 17 units apart, at 6, 23, 40 and 57, and
    // centred, with 35 free on both sides of 115 in a width of 185.
    t.items = {
        {C::Button, ExistingScene, gbText(u8"存在的布景..."), BS_DEFPUSHBUTTON | WS_TABSTOP, 35, 6, 115, 14},
        {C::Button, NewScene, gbText(u8"新建布景..."), button, 35, 23, 115, 14},
        {C::Button, WebPage, gbText(u8"网页..."), button, 35, 40, 115, 14},
        {C::Button, IDCANCEL, gbText(u8"取消"), button, 35, 57, 115, 14},
    };
    return t;
}
