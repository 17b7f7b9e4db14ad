// The style byte of a font-style action (10).

#include "resources/dialogs/DialogTemplates.h"
#include "resources/dialogs/TextDialogIds.h"

#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

DialogTemplate fontStyleTemplate()
{
    using C = DialogItemClass;
    using namespace FontStyleIds;
    constexpr DWORD check = BS_AUTOCHECKBOX | WS_TABSTOP;
    DialogTemplate t = propertyDialogFrame(u8"字体样式", 180, 80);
    // The boxes are automatic check boxes, not radio buttons, so they toggle by themselves and can
    // be combined freely. They stand 14 units apart from y = 14, the last ending at 56 + 10 = 66,
    // inside the frame that ends at 7 + 66 = 73. A fifth box would need a taller frame and dialog.
    t.items = {
        {C::Static, Frame, "", SS_ETCHEDFRAME, 7, 7, 108, 66},
        {C::Button, Bold, gbText(u8"加粗"), check, 15, 14, 90, 10},
        {C::Button, Italic, gbText(u8"倾斜"), check, 15, 28, 90, 10},
        {C::Button, Underline, gbText(u8"下划线"), check, 15, 42, 90, 10},
        {C::Button, StrikeOut, gbText(u8"删除线"), check, 15, 56, 90, 10},
        {C::Button, IDOK, gbText(u8"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP, 123, 8, 50, 14},
        {C::Button, IDCANCEL, gbText(u8"取消"), BS_PUSHBUTTON | WS_TABSTOP, 123, 26, 50, 14},
    };
    return t;
}
