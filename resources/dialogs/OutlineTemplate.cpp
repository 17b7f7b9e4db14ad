// A solid outline's thickness and colour (25); its help button is hidden.

#include "resources/dialogs/DialogTemplates.h"
#include "resources/dialogs/ShapeDialogIds.h"

#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

// Builds a list of thicknesses on the left and a colour swatch with its change button on the
// right, over the closing buttons. The swatch is owner-drawn, so it stays without a picture until
// the parent answers WM_DRAWITEM.
DialogTemplate outlineTemplate()
{
    using C = DialogItemClass;
    using namespace OutlineIds;
    DialogTemplate t = propertyDialogFrame(u8"轮廓属性", 214, 140);
    // The last field of the final entry hides the help button. It still keeps its place in the
    // row: 47 + 50 and a gap of 5 lead to OK at 102.
    t.items = {
        {C::Static, Heading, gbText(u8"指定轮廓的厚度和颜色："), SS_LEFT, 7, 7, 200, 9},
        {C::Static, ThicknessLabel, gbText(u8"厚度"), SS_LEFT, 7, 22, 60, 9},
        {C::ListBox, Thickness, "", LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 7, 33, 112, 82},
        {C::Static, ColourLabel, gbText(u8"颜色"), SS_LEFT, 130, 22, 60, 9},
        {C::Static, Swatch, "", SS_OWNERDRAW | SS_SUNKEN, 130, 33, 50, 16},
        {C::Button, ColourButton, gbText(u8"修改..."), BS_PUSHBUTTON | WS_TABSTOP, 130, 54, 50, 14},
        {C::Button, IDOK, gbText(u8"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP, 102, 120, 50, 14},
        {C::Button, IDCANCEL, gbText(u8"取消"), BS_PUSHBUTTON | WS_TABSTOP, 157, 120, 50, 14},
        {C::Button, 9, gbText(u8"帮助"), BS_PUSHBUTTON | WS_TABSTOP, 47, 120, 50, 14, true},
    };
    return t;
}
