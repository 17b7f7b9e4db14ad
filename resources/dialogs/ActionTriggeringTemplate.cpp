// The trigger dialog's template: the event and the delay, the trigger actor, the action,
// and the actor it acts on.

#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "platform/window/Resources.h"
#include "resources/StudioResources.h"
#include "resources/dialogs/ActionTriggeringIds.h"

// Unlike the property dialogs' builders, this one sets up its own frame and registers the result
// itself, so nothing has to be returned or listed elsewhere by id.
void registerActionTriggeringTemplate()
{
    using C = DialogItemClass;
    using namespace ActionTriggeringIds;
    DialogTemplate t;
    // Or-ing keeps the styles a fresh DialogTemplate starts with; a plain assignment would drop
    // them.
    t.style |= DS_CENTER;
    t.caption = gbText(u8"动作触发");
    t.fontFace = gbText(u8"宋体");
    t.pointSize = 9;
    t.cx = 318;
    t.cy = 207;
    const DWORD button = BS_PUSHBUTTON | WS_TABSTOP;
    // List order is also tab order. WS_GROUP on ThisActor opens a radio group that runs until the
    // next WS_GROUP, on IDOK, so choosing OtherActor clears ThisActor; a radio button added
    // between them would join the pair. Labels with id -1 cannot be looked up, while
    // TriggerActorLabel has an id of its own. The right-hand buttons end at 251 + 60 = 311, which
    // leaves a margin of 7 in the width of 318.
    t.items = {
        {C::Static, -1, gbText(u8"在"), SS_LEFT, 7, 9, 10, 9},
        {C::ComboBox, Event, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 19, 7, 92, 12},
        {C::Static, -1, gbText(u8"事件发生后"), SS_LEFT, 115, 9, 44, 9},
        {C::Edit, Delay, "1000", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 161, 7, 44, 12},
        {C::Static, -1, gbText(u8"毫秒"), SS_LEFT, 209, 9, 20, 9},
        {C::Static, TriggerActorLabel, gbText(u8"在演员："), SS_LEFT, 7, 28, 80, 9},
        {C::Button, ChangeTriggerActor, gbText(u8"改变演员..."), button, 251, 26, 60, 14},
        {C::Static, TriggerActorPicture, "", SS_OWNERDRAW, 15, 40, 230, 30},
        {C::Static, -1, gbText(u8"下面的动作："), SS_LEFT, 7, 76, 80, 9},
        {C::Button, Properties, gbText(u8"属性..."), button, 251, 74, 60, 14},
        {C::Static, ActionText, "", SS_LEFT, 15, 88, 230, 18},
        {C::Static, -1, gbText(u8"将会被执行："), SS_LEFT, 7, 110, 80, 9},
        {C::Button, ThisActor, gbText(u8"该演员"), BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 15, 122, 80, 10},
        {C::Button, OtherActor, gbText(u8"另一个演员："), BS_AUTORADIOBUTTON, 15, 135, 80, 10},
        {C::Button, ChangeTarget, gbText(u8"改变目标..."), button, 251, 133, 60, 14},
        {C::Static, TargetPicture, "", SS_OWNERDRAW, 15, 148, 230, 30},
        {C::Button, IDOK, gbText(u8"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 145, 186, 50, 14},
        {C::Button, IDCANCEL, gbText(u8"取消"), button, 203, 186, 50, 14},
        {C::Button, Help, gbText(u8"帮助"), button, 261, 186, 50, 14},
    };
    registerDialogResource(Template, t);
}
