// A scene's details (2): name, frame interval, background colour, transition, common
// layers, lifetime, repetition and end action.

#include "resources/dialogs/DialogTemplates.h"
#include "resources/dialogs/SceneDialogIds.h"

#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

// Builds the form with the general settings above and a lifetime group box below. The box holds
// two nested choices: whether the scene ends, and, indented under that, how often it plays before
// the end action. The order of the entries decides which radio buttons exclude each other, so it
// is more than a matter of layout.
DialogTemplate sceneDetailsTemplate()
{
    using C = DialogItemClass;
    using namespace SceneDetailsIds;
    constexpr DWORD edit = WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP;
    constexpr DWORD button = BS_PUSHBUTTON | WS_TABSTOP;
    // Automatic radio buttons clear the others in their group by themselves. A group runs from one
    // WS_GROUP item to the next, so the flag is added only where a choice begins.
    constexpr DWORD radio = BS_AUTORADIOBUTTON | WS_TABSTOP;
    constexpr DWORD check = BS_AUTOCHECKBOX | WS_TABSTOP;
    DialogTemplate t = propertyDialogFrame(u8"布景属性", 295, 283);
    // NeverEnds and EndsAfter form one group, RepeatAlways and PlayTimes the next. Without
    // WS_GROUP on RepeatAlways, choosing it would clear EndsAfter. The end action is shown by two
    // statics: a sunken frame at 27, 205 and the text inside it, 4 units in from the left and the
    // top, so they have to move together.
    t.items = {
        {C::Static, NameLabel, gbText(u8"名称"), SS_LEFT, 10, 10, 44, 9},
        {C::Edit, Name, "", edit, 56, 8, 120, 12},
        {C::Static, FrameIntervalLabel, gbText(u8"帧时间间隔"), SS_LEFT, 10, 27, 44, 9},
        {C::Edit, FrameInterval, "", edit, 56, 25, 40, 12},
        {C::Static, FrameIntervalUnit, gbText(u8"毫秒"), SS_LEFT, 100, 27, 24, 9},
        {C::Static, BackgroundLabel, gbText(u8"背景颜色"), SS_LEFT, 190, 10, 44, 9},
        {C::Static, BackgroundSwatch, "", SS_OWNERDRAW | SS_SUNKEN, 238, 8, 50, 12},
        {C::Button, EditBackground, gbText(u8"编辑..."), button, 238, 24, 50, 14},
        {C::Button, EditTransition, gbText(u8"翻译..."), button, 238, 42, 50, 14},
        {C::Static, LayersLabel, gbText(u8"滑动显示层："), SS_LEFT, 10, 45, 80, 9},
        {C::Button, UseBackgroundLayer, gbText(u8"播放该布景时包括普通背景层"), check, 10, 58, 200, 10},
        {C::Button, UseForegroundLayer, gbText(u8"播放该布景时包括普通前景层"), check, 10, 71, 200, 10},
        {C::Button, LifetimeGroup, gbText(u8"布景生命周期"), BS_GROUPBOX, 7, 86, 281, 168},
        {C::Button, NeverEnds, gbText(u8"布景从不结束"), radio | WS_GROUP, 15, 101, 120, 10},
        {C::Static, NeverEndsNote,
         gbText(u8"*若“布景从不结束”被选择，动画将保留该布景直到用户点击一个链接切换到另一个布景或另一个 HTML 页面。"), SS_LEFT,
         27, 113, 255, 18},
        {C::Button, EndsAfter, gbText(u8"布景结束后于："), radio, 15, 135, 74, 10},
        {C::Edit, EndTime, "", edit, 92, 133, 50, 12},
        {C::Static, EndTimeUnit, gbText(u8"毫秒"), SS_LEFT, 146, 135, 24, 9},
        {C::Static, RepeatLabel, gbText(u8"布景循环/先后顺序"), SS_LEFT, 27, 151, 120, 9},
        {C::Button, RepeatAlways, gbText(u8"始终重复布景"), radio | WS_GROUP, 27, 163, 120, 10},
        {C::Button, PlayTimes, gbText(u8"播放"), radio, 27, 177, 34, 10},
        {C::Edit, PlayCount, "", edit, 63, 175, 30, 12},
        {C::Static, PlayCountUnit, gbText(u8"次之后"), SS_LEFT, 97, 177, 40, 9},
        {C::Static, EndActionLabel, gbText(u8"执行下面的动作："), SS_LEFT, 27, 193, 120, 9},
        {C::Static, EndActionFrame, "", SS_LEFT | SS_SUNKEN, 27, 205, 253, 16},
        {C::Static, EndAction, "", SS_LEFT, 31, 209, 245, 9},
        {C::Button, EditEndAction, gbText(u8"编辑..."), button, 27, 228, 58, 14},
        {C::Button, NewSceneLink, gbText(u8"转到布景..."), button, 90, 228, 58, 14},
        {C::Button, NewUrlLink, gbText(u8"转到地址..."), button, 153, 228, 58, 14},
        {C::Button, DefaultEndAction, gbText(u8"默认"), button, 222, 228, 58, 14},
        {C::Button, IDOK, gbText(u8"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP, 128, 262, 50, 14},
        {C::Button, IDCANCEL, gbText(u8"取消"), button, 183, 262, 50, 14},
        {C::Button, 9, gbText(u8"帮助"), button, 238, 262, 50, 14},
    };
    return t;
}
