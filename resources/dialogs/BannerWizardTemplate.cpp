// The banner (text-effect) wizard (17): the page picture, the welcome, the text with its
// look, the effect list, and when the effect starts and how long it lasts.

#include "resources/dialogs/DialogTemplates.h"
#include "resources/dialogs/WizardIds.h"

#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

// Returns the template by value and registers nothing. Only the caption and size go to the shared
// frame; the items use dialog units measured from the top left corner.
DialogTemplate bannerWizardTemplate()
{
    using C = DialogItemClass;
    using namespace BannerWizardIds;
    constexpr DWORD button = BS_PUSHBUTTON | WS_TABSTOP;
    // ES_NUMBER is left out here because the text field shares this style; Duration adds it to
    // accept typed digits only.
    constexpr DWORD edit = WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP;
    DialogTemplate t = propertyDialogFrame(u8"文字效果向导", 305, 196);
    // The Text field is listed first, ahead of the picture and the welcome, so it is the first tab
    // stop although it stands lower on the page. The picture and the two lines are statics without
    // WS_TABSTOP and are skipped. The height of 120 for Effect covers the opened list, not the
    // closed field. The right column starts at 76 and is 222 wide, ending at 298, 7 short of the
    // width of 305.
    t.items = {
        {C::Edit, Text, "", edit, 110, 60, 122, 14},
        {C::Static, WizardIds::Picture, "", SS_OWNERDRAW, 7, 7, 60, 176},
        {C::Static, Welcome,
         gbText(u8"欢迎使用 Tavu 文字效果向导。\n\n该向导将使用提供的文字创建吸引目光的文字效果。下面有许多可以选择的不同样式。"),
         SS_LEFT, 76, 7, 222, 42},
        {C::Static, UpperLine, "", SS_ETCHEDHORZ, 76, 52, 222, 1},
        {C::Static, TextLabel, gbText(u8"文字"), SS_LEFT, 76, 62, 30, 9},
        {C::Button, TextProperties, gbText(u8"文字属性..."), button, 238, 60, 60, 14},
        {C::Static, EffectLabel, gbText(u8"样式"), SS_LEFT, 76, 84, 30, 9},
        {C::ComboBox, Effect, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 110, 82, 188, 120},
        {C::Static, -1, gbText(u8"开始该效果在"), SS_LEFT, 76, 106, 52, 9},
        {C::Edit, Start, "", edit, 130, 104, 44, 14},
        {C::Static, -1, gbText(u8"毫秒后"), SS_LEFT, 178, 106, 30, 9},
        {C::Static, -1, gbText(u8"持续时间"), SS_LEFT, 76, 126, 52, 9},
        {C::Edit, Duration, "", edit | ES_NUMBER, 130, 124, 44, 14},
        {C::Static, -1, gbText(u8"毫秒"), SS_LEFT, 178, 126, 30, 9},
        {C::Static, LowerLine, "", SS_ETCHEDHORZ, 76, 160, 222, 1},
        {C::Button, IDOK, gbText(u8"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP, 136, 170, 50, 14},
        {C::Button, IDCANCEL, gbText(u8"取消"), button, 192, 170, 50, 14},
        {C::Button, WizardIds::Help, gbText(u8"帮助"), button, 248, 170, 50, 14},
    };
    return t;
}
