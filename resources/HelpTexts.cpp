// The help texts: the sets "tavu" (tavu.hlp) and "tut" (tut.hlp). A command's topic
// has the command's tip text as its title and its status-bar hint as its text; the
// dialogs' topics have their caption, and a text once one is written.

#include "platform/owl/FrameWindow.h"
#include "platform/shell/Help.h"
#include "platform/text/Gb2312.h"
#include "platform/window/Resources.h"
#include "resources/StudioResources.h"

#include <set>

namespace {

struct Topic {
    DWORD number;
    const char8_t* title;
    const char8_t* text;
};

constexpr Topic ownTopics[] = {
    {100, u8"快速开始介绍",
     u8"Tavu 工作室把一个作品分成布景，每个布景的层上放着演员：文字、图形、形状、菜单和横幅。\n"
     u8"在表演区上放置和拖动演员；在音序器的时间线上为演员添加动作，让它们随时间移动、变色、淡入淡出；"
     u8"用模拟器播放布景；最后保存设计（.tvd），并输出为 Flash 影片或 Tavu Java 演示文件，连同嵌入它们的网页。\n"
     u8"开始时可以从“开始使用”对话框创建新的空白设计、打开最近使用的设计，或用向导创建菜单或横幅。"},
    {101, u8"音频属性", nullptr},
    {102, u8"过渡", nullptr},
    {103, u8"链接", nullptr},
    {104, u8"选择布景", nullptr},
    {105, u8"图形周期", nullptr},
    {106, u8"图形属性", nullptr},
    {107, u8"布景属性", nullptr},
    {108, u8"动作设置", nullptr},
    {109, u8"布景管理器", nullptr},
    {110, u8"动作和音序器",
     u8"音序器在时间线上显示当前演员在所选触发事件下的动作。右击时间线或按新建动作按钮添加一个动作；"
     u8"拖动动作条可改变它的时间；播放、停止和定位按钮在表演区上运行布景。"},
    {111, u8"文字效果向导", nullptr},
    {112, u8"按键向导", nullptr},
    {113, u8"菜单项目", nullptr},
    {114, u8"菜单属性", nullptr},
    {115, u8"向导", nullptr},
    {116, u8"文字属性", nullptr},
    {118, u8"作品属性", nullptr},
    {120, u8"动作触发", nullptr},
    {121, u8"影片链接", nullptr},
};

void collectCommands(const std::vector<MenuItemTemplate>& items, std::vector<const MenuItemTemplate*>& out)
{
    for (const MenuItemTemplate& item : items) {
        if (item.flags & MF_POPUP)
            collectCommands(item.items, out);
        else if (!(item.flags & MF_SEPARATOR) && item.id)
            out.push_back(&item);
    }
}

HelpSet studioHelp()
{
    HelpSet set;
    set.title = gbText(u8"Tavu 工作室帮助");
    for (const Topic& topic : ownTopics)
        set.topics.push_back({topic.number, gbText(topic.title), topic.text ? gbText(topic.text) : std::string()});
    std::vector<const MenuItemTemplate*> commands;
    if (const MenuTemplate* menu = findMenuResource(100))
        collectCommands(*menu, commands);
    std::set<DWORD> seen;
    for (const MenuItemTemplate* item : commands)
        if (seen.insert(item->id).second)
            set.topics.push_back({item->id, TDecoratedFrame::tooltipOfMenuText(item->text), loadString(int(item->id))});
    // The text alignment exists on the bar alone: its hint is its title too.
    for (DWORD id : {25070u, 25071u, 25072u})
        set.topics.push_back({id, loadString(int(id)), loadString(int(id))});
    return set;
}

HelpSet tutorialHelp()
{
    HelpSet set;
    set.title = gbText(u8"Tavu 指南");
    set.topics.push_back(
        {1, gbText(u8"指南：Tavu 时报"),
         gbText(u8"指南的设计“tavutimes.tvd”已经打开：它有一行文字和两个动画形状。\n"
                u8"在音序器中选择一个演员，看看它的动作；按播放按钮在表演区上运行布景。"
                u8"修改后用“另存为”把设计保存到你自己的文件夹。")});
    return set;
}

} // namespace

void registerStudioHelp()
{
    registerHelpSet("tavu", studioHelp());
    registerHelpSet("tut", tutorialHelp());
}
