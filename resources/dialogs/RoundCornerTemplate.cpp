// A rectangle's corner rounding (24); its help button is hidden.

#include "resources/dialogs/DialogTemplates.h"
#include "resources/dialogs/ShapeDialogIds.h"

#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

// Builds two rows of label, edit and note for the corner's width and height, then a check box that
// ties the height to the width. The template states the 50% limit only in the notes; the edits
// themselves accept other input.
DialogTemplate roundCornerTemplate()
{
    using C = DialogItemClass;
    using namespace RoundCornerIds;
    constexpr DWORD editStyle = WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP;
    DialogTemplate t = propertyDialogFrame(u8"矩形角属性", 348, 120);
    // At 50% the two corners on an edge meet in its middle. The help button is created hidden by
    // the trailing true, in the slot from 181 to 231 left of OK at 236.
    t.items = {
        {C::Static, WidthLabel, gbText(u8"角宽度："), SS_LEFT, 7, 11, 42, 9},
        {C::Edit, Width, "", editStyle, 52, 9, 30, 12},
        {C::Static, WidthNote, gbText(u8"达到上边和下边弯曲程度的百分比（最大 50%）"), SS_LEFT, 88, 11, 253, 9},
        {C::Static, HeightLabel, gbText(u8"角高度："), SS_LEFT, 7, 31, 42, 9},
        {C::Edit, Height, "", editStyle, 52, 29, 30, 12},
        {C::Static, HeightNote, gbText(u8"达到左边和右边弯曲程度的百分比（最大 50%）"), SS_LEFT, 88, 31, 253, 9},
        {C::Button, SameAsWidth, gbText(u8"使角圆滑（左边和右边弯曲程度等于上边和下边弯曲程度）"), BS_AUTOCHECKBOX | WS_TABSTOP, 7, 52, 334, 10},
        {C::Button, IDOK, gbText(u8"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP, 236, 99, 50, 14},
        {C::Button, IDCANCEL, gbText(u8"取消"), BS_PUSHBUTTON | WS_TABSTOP, 291, 99, 50, 14},
        {C::Button, 9, gbText(u8"帮助"), BS_PUSHBUTTON | WS_TABSTOP, 181, 99, 50, 14, true},
    };
    return t;
}
