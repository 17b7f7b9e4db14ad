// A scene's transition (13): kind, speed and colour.

#include "resources/dialogs/DialogTemplates.h"
#include "resources/dialogs/SceneDialogIds.h"

#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

// Lays out the transition dialog: two drop-down lists for kind and speed, and a colour button
// beside an owner-drawn swatch. The lists start empty and the swatch has no text, so whoever runs
// the dialog must fill and paint them.
DialogTemplate transitionTemplate()
{
    using C = DialogItemClass;
    using namespace TransitionIds;
    // CBS_DROPDOWNLIST allows a choice from the list but no typed text.
    constexpr DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    constexpr DWORD button = BS_PUSHBUTTON | WS_TABSTOP;
    DialogTemplate t = propertyDialogFrame(u8"过渡", 220, 100);
    // A combo box's height includes its dropped list, which is why Kind may reach 19 + 150 = 169
    // in a dialog 100 units high.
    t.items = {
        {C::Button, Group, gbText(u8"打开和关闭过渡"), BS_GROUPBOX, 7, 4, 150, 88},
        {C::Static, KindLabel, gbText(u8"过渡"), SS_LEFT, 15, 21, 30, 9},
        {C::ComboBox, Kind, "", list, 48, 19, 100, 150},
        {C::Static, SpeedLabel, gbText(u8"速度"), SS_LEFT, 15, 41, 30, 9},
        {C::ComboBox, Speed, "", list, 48, 39, 100, 80},
        {C::Button, ChooseColour, gbText(u8"过渡颜色(&T)"), button, 15, 64, 70, 14},
        {C::Static, ColourSwatch, "", SS_OWNERDRAW | SS_SUNKEN, 92, 64, 56, 14},
        {C::Button, IDOK, gbText(u8"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP, 164, 8, 50, 14},
        {C::Button, IDCANCEL, gbText(u8"取消"), button, 164, 26, 50, 14},
        {C::Button, 9, gbText(u8"帮助"), button, 164, 78, 50, 14},
    };
    return t;
}
