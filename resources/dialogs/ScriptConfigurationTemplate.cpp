// The script configuration template, "动作属性": the times and the target value above
// (what the dialog shows when it opens short), the rate curve's settings below.

#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "platform/window/Resources.h"
#include "resources/StudioResources.h"
#include "resources/dialogs/ScriptConfigurationIds.h"

// Builds the template and registers it under its resource number instead of returning it. The
// upper frame holds the times and several alternative sets of value controls that share one area;
// the lower frame holds the curve, its repetition and its phase. The sets start hidden, so the
// dialog has to show the one that fits the value being edited.
void registerScriptConfigurationTemplate()
{
    using C = DialogItemClass;
    using namespace ScriptConfigurationIds;
    DialogTemplate t;
    // Keeps the default style bits and adds centring.
    t.style |= DS_CENTER;
    t.caption = gbText(u8"动作属性");
    t.fontFace = gbText(u8"宋体");
    t.pointSize = 9;
    t.cx = 272;
    t.cy = 262;
    const DWORD edit = WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP;
    const DWORD button = BS_PUSHBUTTON | WS_TABSTOP;
    // Names the last field of an entry; entries without it are created visible.
    const bool hidden = true;
    // The value sets overlap: the scroll bar covers 36 to 146 across from 48 down, and the Left
    // edit starts at 36, 46, so only one set can be visible at a time. In both radio pairs the
    // first button has WS_GROUP and the only WS_TABSTOP: Tab enters the pair and the arrow keys
    // switch within it. The curve list is owner-drawn without CBS_HASSTRINGS, so its items carry
    // data instead of text and the parent draws them. The id -1 marks a label that is not
    // addressed by number.
    t.items = {
        {C::Button, TimesFrame, "", BS_GROUPBOX, 7, 3, 198, 76},
        {C::Static, StartLabel, gbText(u8"开始时间"), SS_LEFT, 14, 14, 40, 9},
        {C::Edit, Start, "", edit, 56, 12, 50, 12},
        {C::Static, 105, gbText(u8"毫秒"), SS_LEFT, 110, 14, 20, 9},
        {C::Static, -1, gbText(u8"结束时间"), SS_LEFT, 14, 30, 40, 9},
        {C::Edit, End, "", edit, 56, 28, 50, 12},
        {C::Static, 106, gbText(u8"毫秒"), SS_LEFT, 110, 30, 20, 9},
        {C::Static, ValueLabel, gbText(u8"值"), SS_LEFT, 14, 50, 20, 9, hidden},
        {C::ScrollBar, Value, "", SBS_HORZ | WS_TABSTOP, 36, 48, 110, 11, hidden},
        {C::Static, ValueText, "0", SS_LEFT, 150, 50, 52, 9, hidden},
        {C::Button, ColourButton, gbText(u8"颜色"), button, 14, 47, 40, 14, hidden},
        {C::Static, Swatch, "", SS_OWNERDRAW, 60, 47, 60, 14, hidden},
        {C::Static, LeftLabel, gbText(u8"左"), SS_LEFT, 14, 48, 20, 9, hidden},
        {C::Edit, Left, "", edit, 36, 46, 34, 12, hidden},
        {C::Static, TopLabel, gbText(u8"上"), SS_LEFT, 78, 48, 20, 9, hidden},
        {C::Edit, Top, "", edit, 100, 46, 34, 12, hidden},
        {C::Static, WidthLabel, gbText(u8"宽度"), SS_LEFT, 14, 63, 20, 9, hidden},
        {C::Edit, Width, "", edit, 36, 61, 34, 12, hidden},
        {C::Static, HeightLabel, gbText(u8"高度"), SS_LEFT, 78, 63, 20, 9, hidden},
        {C::Edit, Height, "", edit, 100, 61, 34, 12, hidden},
        {C::Button, IDOK, gbText(u8"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP, 212, 7, 53, 14},
        {C::Button, IDCANCEL, gbText(u8"取消"), button, 212, 25, 53, 14},
        {C::Button, Help, gbText(u8"帮助"), button, 212, 43, 53, 14},
        {C::Button, Advanced, gbText(u8"高级 >>"), button, 212, 61, 53, 14},
        {C::Button, CurveFrame, gbText(u8"轮廓"), BS_GROUPBOX, 7, 94, 258, 126},
        {C::Button, Horizontal, gbText(u8"水平轮廓"), BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 14, 105, 60, 10, hidden},
        {C::Button, Vertical, gbText(u8"垂直轮廓"), BS_AUTORADIOBUTTON, 80, 105, 60, 10, hidden},
        {C::ComboBox, Curve, "", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL | WS_TABSTOP, 14, 118, 244, 120},
        {C::Button, Once, gbText(u8"不重复"), BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 14, 150, 60, 10},
        {C::Button, Repeat, gbText(u8"重复"), BS_AUTORADIOBUTTON, 80, 150, 60, 10},
        {C::Static, CycleLabel, gbText(u8"循环长度"), SS_LEFT, 14, 167, 40, 9},
        {C::Edit, Cycle, "", edit, 56, 165, 50, 12},
        {C::Static, CycleUnit, gbText(u8"毫秒"), SS_LEFT, 110, 167, 20, 9},
        {C::Button, Damped, gbText(u8"每次循环减少动作大小"), BS_AUTOCHECKBOX | WS_TABSTOP, 14, 184, 150, 10},
        {C::Static, PhaseLabel, gbText(u8"偏移量开始点按波形长度的"), SS_LEFT, 14, 203, 110, 9},
        {C::ComboBox, Phase, "", CBS_DROPDOWNLIST | WS_TABSTOP, 126, 201, 40, 12},
        {C::Static, PhaseUnit, "%", SS_LEFT, 170, 203, 10, 9},
    };
    // Comes last, when the frame and all the items are filled in.
    registerDialogResource(Template, t);
}
