// The button wizard (33): the welcome over a line, the item's caption and click, its
// look and its font. No page picture.

#include "resources/dialogs/DialogTemplates.h"
#include "resources/dialogs/WizardIds.h"

#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

// The ids come from three namespaces: the shared wizard ids through the using directive, Item from
// ButtonWizardIds and Help from WizardIds.
DialogTemplate buttonWizardTemplate()
{
    using C = DialogItemClass;
    using namespace InteractiveWizardIds;
    constexpr DWORD button = BS_PUSHBUTTON | WS_TABSTOP;
    DialogTemplate t = propertyDialogFrame(u8"按键向导", 255, 97);
    // Item carries BS_DEFPUSHBUTTON and IDOK does not, so Enter first leads to the caption and
    // click settings instead of closing the wizard. A dialog should have one default button, so
    // move the style rather than adding a second. Both button rows end at 248, for example 185 +
    // 63 and 198 + 50.
    t.items = {
        {C::Static, Welcome, gbText(u8"欢迎使用 Tavu 按键向导！该向导将创建一个可以链接到不同的布景或网页的按键。"), SS_LEFT,
         7, 7, 241, 20},
        {C::Static, UpperLine, "", SS_ETCHEDHORZ, 7, 32, 241, 1},
        {C::Button, ButtonWizardIds::Item, gbText(u8"标题、点击..."), BS_DEFPUSHBUTTON | WS_TABSTOP, 7, 42, 76, 14},
        {C::Button, Appearance, gbText(u8"颜色、填充、边界..."), button, 89, 42, 90, 14},
        {C::Button, TextProperties, gbText(u8"字体..."), button, 185, 42, 63, 14},
        {C::Button, IDOK, gbText(u8"确定"), button, 86, 76, 50, 14},
        {C::Button, IDCANCEL, gbText(u8"取消"), button, 142, 76, 50, 14},
        {C::Button, WizardIds::Help, gbText(u8"帮助"), button, 198, 76, 50, 14},
    };
    return t;
}
