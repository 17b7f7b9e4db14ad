// The link actions: a web address (8) and a movie loaded into the target (30). The
// address edit comes before the label that shares its id, so the dialog's edit binds to
// it.

#include "resources/dialogs/DialogTemplates.h"
#include "resources/dialogs/MediaDialogIds.h"

#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

namespace {

using C = DialogItemClass;
using namespace UrlLinkIds;

// Lays out two link dialogs that share their control ids, so code that finds a control by its id
// works with either. Each function takes a frame, assigns its own items and then lets addButtons
// append the common button row. They differ in texts, positions and height.
constexpr DWORD edit = WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP;

// Appends OK, Cancel and help (id 9) at height y. It must run after the item list is assigned,
// because that assignment would discard buttons added earlier.
void addButtons(DialogTemplate& t, int y)
{
    t.items.push_back({C::Button, IDOK, gbText(u8"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP, 130, y, 50, 14});
    t.items.push_back({C::Button, IDCANCEL, gbText(u8"取消"), BS_PUSHBUTTON | WS_TABSTOP, 185, y, 50, 14});
    t.items.push_back({C::Button, 9, gbText(u8"帮助"), BS_PUSHBUTTON | WS_TABSTOP, 240, y, 50, 14});
}

} // namespace

// The frame name has its own check box, UseFrame, beside the Frame edit. The buttons at 125 end at
// 139 of 146, below the border that ends at 3 + 113 = 116.
DialogTemplate urlLinkTemplate()
{
    DialogTemplate t = propertyDialogFrame(u8"地址链接", 297, 146);
    t.items = {
        {C::Edit, Address, "", edit, 62, 9, 226, 12},
        {C::Static, Address, gbText(u8"目标地址："), SS_LEFT, 11, 11, 50, 9},
        {C::Static, Example, gbText(u8"例如：http://www.example.com/index.htm 或 products.htm"), SS_LEFT, 62, 25, 226, 18},
        {C::Button, UseFrame, gbText(u8"打开地址在一个如下名称的框架中："), BS_AUTOCHECKBOX | WS_TABSTOP, 11, 50, 150, 10},
        {C::Edit, Frame, "", edit, 164, 49, 124, 12},
        {C::Static, Note,
         gbText(u8"若你的 HTML 文件使用框架则该名称指定一个框架的名称。在有框架和无框架的 HTML 页面中，你都可以指定名称 _blank 以使地址显示在一个新的浏览器窗口中。"),
         SS_LEFT, 11, 68, 277, 36},
        {C::Static, Border, "", SS_ETCHEDFRAME, 4, 3, 289, 113},
    };
    addButtons(t, 125);
    return t;
}

// Here Frame takes a level such as _level2 in place of a frame name, and UseFrame chooses the
// level over the target. The longer border ends at 3 + 128 = 131, so the buttons move down to 140.
DialogTemplate loadMovieLinkTemplate()
{
    DialogTemplate t = propertyDialogFrame(u8"加载影片到目标演员", 297, 161);
    t.items = {
        {C::Edit, Address, "", edit, 11, 21, 277, 12},
        {C::Static, Address, gbText(u8"要加载的影片（.swf）或图形（.jpg）的文件名"), SS_LEFT, 11, 9, 277, 9},
        {C::Static, Example,
         gbText(u8"例如：submovie1.swf 或 movies/sharedmenu.swf。文件名可指定原始 .swf 文件存放的文件夹。\n注意：“加载影片”动作只能工作在一个浏览器中而不是预览器中。"),
         SS_LEFT, 11, 38, 277, 28},
        {C::Button, UseFrame, gbText(u8"加载影片到一个程度代替加载到目标演员"), BS_AUTOCHECKBOX | WS_TABSTOP, 11, 72, 176, 10},
        {C::Edit, Frame, "", edit, 190, 71, 98, 12},
        {C::Static, Note,
         gbText(u8"程度指定一个使用 _levelN 的格式的程度值，如 _level2。要使用新的影片完全替换当前运行的影片则指定 _level0 作为程度值。"),
         SS_LEFT, 11, 90, 277, 28},
        {C::Static, Border, "", SS_ETCHEDFRAME, 4, 3, 289, 128},
    };
    addButtons(t, 140);
    return t;
}
