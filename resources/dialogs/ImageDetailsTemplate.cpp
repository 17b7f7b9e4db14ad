// An image's or a sound's file and modes (1002). The audio form keeps only the top 75
// dialog units, so the buttons stand there.

#include "resources/dialogs/DialogTemplates.h"
#include "resources/dialogs/MediaDialogIds.h"

#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

DialogTemplate imageDetailsTemplate()
{
    using C = DialogItemClass;
    using namespace ImageDetailsIds;
    constexpr DWORD button = BS_PUSHBUTTON | WS_TABSTOP;
    constexpr DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    // The width matches AudioWidth (246), so a change here needs the same change there.
    DialogTemplate t = propertyDialogFrame(u8"图形属性", 246, 205);
    // The cut at AudioHeight (75) falls between the buttons, which end at 59 + 14 = 73, and the
    // fade group, which starts at 80. Whatever the audio form needs must end above 75, and
    // image-only controls must start below it. The fade controls are also last in the list, so the
    // tab order goes through the upper part, buttons included, before it reaches Fade.
    t.items = {
        {C::Button, FileGroup, gbText(u8"图形路径和名称"), BS_GROUPBOX, 7, 3, 232, 33},
        {C::Static, FileName, "", SS_LEFT, 15, 19, 160, 9},
        {C::Button, Browse, gbText(u8"浏览..."), button, 182, 16, 50, 14},
        {C::Static, ModeLabel, gbText(u8"缩放比例"), SS_LEFT, 7, 43, 60, 9},
        {C::ComboBox, Mode, "", list, 70, 41, 169, 80},
        {C::Button, IDOK, gbText(u8"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP, 79, 59, 50, 14},
        {C::Button, IDCANCEL, gbText(u8"取消"), button, 134, 59, 50, 14},
        {C::Button, 9, gbText(u8"帮助"), button, 189, 59, 50, 14},
        {C::Button, FadeGroup, gbText(u8"消退方式（仅在输出到 Java 时应用）"), BS_GROUPBOX, 7, 80, 232, 118},
        {C::Static, FadeLabel, gbText(u8"该图形上亮度动作的效果："), SS_LEFT, 15, 94, 216, 9},
        {C::ComboBox, Fade, "", list, 15, 105, 216, 90},
        {C::Static, FadeNote,
         gbText(u8"该选项不会应用到设计输出至 .swf 的 Flash 格式。Flash 支持真 α（透明度）消退但 Java 播放器不支持。该选项在 Java 中对图形指定一个二选一的消退方式来使用。\n\n设置该选项不导致一个演员淡入或淡出。消退通过从序列发生器窗口添加一个亮度动作来完成。"),
         SS_LEFT, 15, 123, 216, 72},
    };
    return t;
}
