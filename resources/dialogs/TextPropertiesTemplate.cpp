// A text style's colours and font (15); the mouse-over group and the font button start
// disabled, the option mask of the opener enables them.

#include "resources/dialogs/DialogTemplates.h"
#include "resources/dialogs/TextDialogIds.h"

#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

// Lays out the text properties dialog: propertyDialogFrame supplies the caption and size, and the
// item list then fills it. The two samples are owner-drawn statics without text, so they stay
// blank unless the dialog answers their WM_DRAWITEM messages.
DialogTemplate textPropertiesTemplate()
{
    using C = DialogItemClass;
    using namespace TextPropertiesIds;
    // OK spells out its own style instead of adding to this one, because it is the default button
    // that Enter presses.
    constexpr DWORD button = BS_PUSHBUTTON | WS_TABSTOP;
    DialogTemplate t = propertyDialogFrame(u8"文字属性", 230, 150);
    // Five items start with WS_DISABLED: the mouse-over group box, its three controls and the font
    // button. Code that turns the group on must enable each by its id, as a group box does not
    // pass its state to the controls drawn inside it.
    t.items = {
        {C::Button, NormalGroup, gbText(u8"正常"), BS_GROUPBOX, 7, 6, 156, 60},
        {C::Static, NormalSample, "", SS_OWNERDRAW, 15, 20, 140, 20},
        {C::Button, NormalColour, gbText(u8"颜色..."), button, 15, 45, 50, 14},
        {C::Button, RolloverGroup, gbText(u8"鼠标移动"), BS_GROUPBOX | WS_DISABLED, 7, 72, 156, 72},
        {C::Static, RolloverSample, "", SS_OWNERDRAW | WS_DISABLED, 15, 86, 140, 20},
        {C::Button, RolloverColour, gbText(u8"颜色..."), button | WS_DISABLED, 15, 111, 50, 14},
        {C::Button, BoldOnRollover, gbText(u8"加粗文字"), BS_AUTOCHECKBOX | WS_TABSTOP | WS_DISABLED, 76, 113, 70, 10},
        {C::Button, Font, gbText(u8"字体..."), button | WS_DISABLED, 173, 50, 50, 14},
        {C::Button, IDOK, gbText(u8"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP, 173, 8, 50, 14},
        {C::Button, IDCANCEL, gbText(u8"取消"), button, 173, 26, 50, 14},
        {C::Button, 9, gbText(u8"帮助"), button, 173, 130, 50, 14},
    };
    return t;
}
