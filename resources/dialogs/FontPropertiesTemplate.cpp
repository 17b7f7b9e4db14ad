// A font's face, bold, italic and height (7); button 109 stays hidden.

#include "resources/dialogs/DialogTemplates.h"
#include "resources/dialogs/TextDialogIds.h"

#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

// The group boxes and labels have no WS_TABSTOP, so the tab order starts at Face and then follows
// the list.
DialogTemplate fontPropertiesTemplate()
{
    using C = DialogItemClass;
    using namespace FontPropertiesIds;
    constexpr DWORD check = BS_AUTOCHECKBOX | WS_TABSTOP;
    DialogTemplate t = propertyDialogFrame(u8"字体属性", 206, 108);
    // Face is a CBS_DROPDOWNLIST and takes listed names only, while Height is a CBS_DROPDOWN, so a
    // size outside its list can be typed; its text starts as 12. The last value, true, is given
    // for Unused alone and belongs to its hidden state; without WS_TABSTOP it also stays out of
    // the tab order.
    t.items = {
        {C::Button, FaceGroup, gbText(u8"字体名称"), BS_GROUPBOX, 7, 6, 132, 36},
        {C::ComboBox, Face, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 15, 20, 116, 150},
        {C::Button, StyleGroup, gbText(u8"样式"), BS_GROUPBOX, 7, 48, 132, 30},
        {C::Button, Bold, gbText(u8"加粗"), check, 15, 61, 50, 10},
        {C::Button, Italic, gbText(u8"倾斜"), check, 72, 61, 50, 10},
        {C::Static, HeightLabel, gbText(u8"文字高度："), SS_LEFT, 7, 90, 46, 9},
        {C::ComboBox, Height, "12", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 55, 88, 44, 120},
        {C::Static, PointsLabel, gbText(u8"点"), SS_LEFT, 103, 90, 14, 9},
        {C::Button, IDOK, gbText(u8"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP, 149, 8, 50, 14},
        {C::Button, IDCANCEL, gbText(u8"取消"), BS_PUSHBUTTON | WS_TABSTOP, 149, 26, 50, 14},
        {C::Button, Unused, "", BS_PUSHBUTTON, 149, 44, 50, 14, true},
    };
    return t;
}
