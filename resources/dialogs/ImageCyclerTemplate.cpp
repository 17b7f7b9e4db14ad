// A new image cycle's files, frames and start (3).

#include "resources/dialogs/DialogTemplates.h"
#include "resources/dialogs/MediaDialogIds.h"

#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

// The controls fall into two group boxes, for where the files are and how they run, with the
// starting state and scaling below them.
DialogTemplate imageCyclerTemplate()
{
    using C = DialogItemClass;
    using namespace ImageCyclerIds;
    constexpr DWORD edit = WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP;
    constexpr DWORD button = BS_PUSHBUTTON | WS_TABSTOP;
    DialogTemplate t = propertyDialogFrame(u8"图形周期", 244, 225);
    // PrefixLabel and RunGroup are both 101, and the label is listed first, so a lookup of 101
    // reaches the label and not the group box. Keep that order if either is ever looked up. Help
    // is written as 9 because ImageCyclerIds has no name for it. The interval is entered in
    // milliseconds, so 1000 shows a frame for one second. PlayMode's height of 60 includes its
    // opened list. The file group ends at 4 + 92 = 96 and the run group starts at 102, so another
    // row in the first means moving everything below it.
    t.items = {
        {C::Button, FileGroup, gbText(u8"图形文件位置"), BS_GROUPBOX, 7, 4, 230, 92},
        {C::Static, PrefixLabel, gbText(u8"路径和文件名"), SS_LEFT, 15, 20, 62, 9},
        {C::Edit, Prefix, "", edit, 80, 18, 148, 12},
        {C::Static, Example,
         gbText(u8"（例如：electricity 或 images/electricity。若图形将被存储到一个名为“images”的子文件夹，Tavu 期望找到名为 electricity0、electricity1 等有合适扩展名的图形。）"),
         SS_LEFT, 15, 35, 213, 36},
        {C::Static, ExtensionLabel, gbText(u8"扩展名（可以是 jpg 或 gif）"), SS_LEFT, 15, 77, 120, 9},
        {C::Edit, Extension, "", edit, 140, 75, 40, 12},
        {C::Button, RunGroup, gbText(u8"图形执行"), BS_GROUPBOX, 7, 102, 230, 62},
        {C::Static, FrameCountLabel, gbText(u8"要循环的帧（图形文件）的数量"), SS_LEFT, 15, 118, 132, 9},
        {C::Edit, FrameCount, "", edit, 150, 116, 40, 12},
        {C::Static, IntervalLabel, gbText(u8"每帧持续时间\n（1000 毫秒 = 1 秒）"), SS_LEFT, 15, 135, 132, 20},
        {C::Edit, Interval, "", edit, 150, 137, 40, 12},
        {C::Static, MillisecondsLabel, gbText(u8"毫秒"), SS_LEFT, 194, 139, 24, 9},
        {C::Static, PlayModeLabel, gbText(u8"初始状态"), SS_LEFT, 7, 174, 50, 9},
        {C::ComboBox, PlayMode, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 60, 172, 90, 60},
        {C::Button, ScaleToFit, gbText(u8"衡量图形以适合演员的当前大小"), BS_AUTOCHECKBOX | WS_TABSTOP, 7, 190, 170, 10},
        {C::Button, IDOK, gbText(u8"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP, 77, 205, 50, 14},
        {C::Button, IDCANCEL, gbText(u8"取消"), button, 132, 205, 50, 14},
        {C::Button, 9, gbText(u8"帮助"), button, 187, 205, 50, 14},
    };
    return t;
}
