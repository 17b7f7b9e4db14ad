// The scene-link actions' choice (4): the next, previous or an earlier scene, the start
// of the scene, or a named one. The time offset's edit stays hidden; there is no help
// button.

#include "resources/dialogs/DialogTemplates.h"
#include "resources/dialogs/SceneDialogIds.h"

#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

DialogTemplate selectSceneTemplate()
{
    using C = DialogItemClass;
    using namespace SelectSceneIds;
    constexpr DWORD radio = BS_AUTORADIOBUTTON | WS_TABSTOP;
    DialogTemplate t = propertyDialogFrame(u8"选择布景", 236, 190);
    t.items = {
        {C::Button, Group, "", BS_GROUPBOX, 7, 4, 164, 148},
        {C::Button, NextScene, gbText(u8"转到下一个布景"), radio | WS_GROUP, 15, 14, 140, 10},
        {C::Button, PreviousScene, gbText(u8"转到上一个布景"), radio, 15, 28, 140, 10},
        {C::Button, BackOneScene, gbText(u8"后退一个布景"), radio, 15, 42, 140, 10},
        {C::Button, BackToStart, gbText(u8"后退布景到开头"), radio, 15, 56, 110, 10},
        {C::Edit, TimeOffset, "", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 120, 55, 30, 12, true},
        {C::Static, TimeOffsetUnit, gbText(u8"毫秒"), SS_LEFT, 152, 57, 16, 9, true},
        {C::Button, GoToScene, gbText(u8"转到制定的布景："), radio, 15, 70, 140, 10},
        {C::ListBox, Scenes, "", LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 27, 83, 136, 64},
        {C::Static, Note, gbText(u8"注意：要使一个布景重复，从布景管理器窗口编辑布景属性并设置重复次数。"), SS_LEFT, 7, 158, 222, 26},
        {C::Button, IDOK, gbText(u8"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP, 179, 8, 50, 14},
        {C::Button, IDCANCEL, gbText(u8"取消"), BS_PUSHBUTTON | WS_TABSTOP, 179, 26, 50, 14},
    };
    return t;
}
