// The main menu (100) and its accelerator table (100).

#include "platform/text/Gb2312.h"
#include "platform/window/Resources.h"
#include "resources/StudioResources.h"

namespace {

// Builds the main menu as a tree of templates and a flat table of shortcut keys, then registers
// both under number 100. Labels are written as UTF-8 literals and pass through gbText on their way
// into the templates. Menu and keys are tied together only by command ids: a shortcut shown after
// the tab in a label is just text, and the key works through the entry with the same id in the
// accelerator table. The tree also feeds the help, since studioHelp looks up menu 100 and makes
// topics from its commands.
MenuItemTemplate item(UINT id, const char8_t* text) { return {id, gbText(text), MF_STRING}; }
// Id 0 and MF_SEPARATOR each keep a separator out of the help topics, because collectCommands
// skips both.
MenuItemTemplate separator() { return {0, "", MF_SEPARATOR}; }
// The submenu is taken by value so that the braced lists in mainMenu can be handed over directly,
// and nested to any depth.
MenuItemTemplate popup(const char8_t* text, std::vector<MenuItemTemplate> items)
{
    // MF_POPUP is what makes collectCommands descend into the items. The popup itself has id 0 and
    // gets no help topic, so its text serves only as a label.
    return {0, gbText(text), MF_POPUP, std::move(items)};
}

// The nesting of the calls is the nesting of the menu, and the order of the entries is their order
// in it.
MenuTemplate mainMenu()
{
    // An id may occur twice: 11850 stands under both 编辑 and 查看. studioHelp keeps the first one it
    // meets, so the 编辑 label becomes the topic's title, and moving these entries can change the
    // help.
    return {
        popup(u8"文件(&F)",
              {
                  item(24331, u8"新建(&N)\tCtrl+N"),
                  item(24332, u8"打开(&O)...\tCtrl+O"),
                  item(24333, u8"保存(&S)\tCtrl+S"),
                  item(24334, u8"另存为(&A)..."),
                  separator(),
                  item(11869, u8"输出到 Flash（.swf）(&F)"),
                  item(11875, u8"输出到 Tavu Java 演示文件（.tvp）(&J)"),
                  separator(),
                  item(11906, u8"在预览器中预览 Flash（.swf）(&P)"),
                  item(11876, u8"在浏览器中预览 Flash（.swf）(&B)"),
                  item(11860, u8"在浏览器中预览 Tavu Java 演示文件（.tvp）..."),
                  separator(),
                  item(11868, u8"在该设计中显示使用过的媒体文件(&M)..."),
                  separator(),
                  item(24310, u8"退出(&X)\tAlt+F4"),
              }),
        popup(u8"编辑(&E)",
              {
                  item(24321, u8"撤消(&U)\tCtrl+Z"),
                  item(24329, u8"重做(&R)\tCtrl+Y"),
                  separator(),
                  item(24322, u8"剪切(&T)\tCtrl+X"),
                  item(24323, u8"复制(&C)\tCtr+C"),
                  item(11878, u8"复制嵌入 Flash 影片（.swf）的 HTML 到一个页面(&F)"),
                  item(11879, u8"复制嵌入 Tavu Java 影片（.tvp）的 HTML 到一个页面(&J)"),
                  item(24324, u8"粘贴(&P)\tCtrl+V"),
                  item(24325, u8"删除(&D)\tDel"),
                  separator(),
                  item(11850, u8"选择演员(&A)..."),
                  separator(),
                  item(11862, u8"作品属性(&O)..."),
                  item(11849, u8"布景属性(&S)...\tCtrl+D"),
                  item(11851, u8"演员属性(&R)..."),
              }),
        popup(u8"查看(&V)",
              {
                  popup(u8"触发动作的事件(&E)",
                        {
                            item(20000, u8"布景的开始(&S)"),
                            item(20001, u8"鼠标点击(&C)"),
                            item(20002, u8"鼠标下移(&D)"),
                            item(20003, u8"鼠标上移(&U)"),
                            item(20004, u8"鼠标进入(&E)"),
                            item(20005, u8"鼠标移出(&X)"),
                        }),
                  popup(u8"模拟器(&M)",
                        {
                            item(3332, u8"倒回到开头(&R)"),
                            item(3333, u8"倒回 1 秒(&W)"),
                            item(3330, u8"播放(&P)"),
                            item(3331, u8"停止(&S)"),
                            item(3334, u8"快进 1 秒(&1)"),
                            item(3335, u8"快进到结尾(&F)"),
                        }),
                  separator(),
                  item(11850, u8"演员可见性(&A)..."),
                  popup(u8"路点轮廓(&W)",
                        {
                            item(11842, u8"可见(&V)"),
                            item(11843, u8"不可见(&I)"),
                            item(11844, u8"播放时隐藏(&H)"),
                        }),
                  item(11810, u8"切换节点编辑模式(&N)"),
                  separator(),
                  item(25600, u8"网格选项(&G)..."),
              }),
        popup(u8"演员(&A)",
              {
                  item(25000, u8"新建文字(&T)"),
                  item(25001, u8"新建多行文字(&M)"),
                  item(25002, u8"新建图形(&I)"),
                  separator(),
                  item(25005, u8"新建矩形(&R)"),
                  item(25006, u8"新建椭圆、弓形或饼图(&E)"),
                  item(25007, u8"新建水平直线(&H)"),
                  item(25008, u8"新建垂直直线(&V)"),
                  separator(),
                  item(11866, u8"新建自由形式的闭合形状(&F)"),
                  item(11867, u8"新建自由形式的开发路径(&P)"),
                  item(25003, u8"新建图形周期(&C)"),
                  separator(),
                  item(11861, u8"新建音频(&A)"),
              }),
        popup(u8"动作(&C)",
              {
                  item(11855, u8"新建动作(&A)..."),
                  item(11857, u8"编辑动作(&E)..."),
                  item(11856, u8"删除动作(&D)..."),
                  item(11859, u8"选择目标演员(&S)..."),
              }),
        popup(u8"向导(&W)",
              {
                  item(11872, u8"文字效果向导(&T)..."),
                  item(11871, u8"菜单向导(&M)..."),
                  item(11873, u8"按键向导(&B)..."),
              }),
        popup(u8"排列(&R)",
              {
                  item(25501, u8"置于顶层(&F)"),
                  item(25500, u8"置于底层(&B)"),
                  item(11865, u8"上移一层(&U)"),
                  item(11864, u8"下移一层(&D)"),
                  separator(),
                  item(11852, u8"组合(&G)"),
                  item(11858, u8"取消组合(&N)..."),
              }),
        popup(u8"帮助(&H)",
              {
                  item(2001, u8"目录(&C)"),
                  item(11874, u8"介绍(&I)"),
                  item(11847, u8"指南(&T)"),
                  item(2003, u8"动作和音序器(&S)"),
                  separator(),
                  item(11877, u8"由 .swf 和 .tvp 输出器支持的设计功能(&F)"),
                  separator(),
                  item(12304, u8"Tavu 公社论坛：与开发者和其他用户交谈(&M)"),
                  item(12309, u8"技术支持 / Tavu 活动支持(&L)"),
                  item(12313, u8"Norvale 软件主页：图库、示例和下载(&H)"),
                  item(12317, u8"检查最近的更新(&U)"),
                  item(11854, u8"常见问题解答(&Q)"),
                  separator(),
                  item(2009, u8"关于(&A)..."),
              }),
    };
}

// FVIRTKEY makes the key a virtual-key code instead of a character. Letters must therefore be
// upper case: 'A' is the code of the A key, while 'a' would name a different key.
constexpr BYTE ctrl = FVIRTKEY | FCONTROL;
constexpr BYTE shift = FVIRTKEY | FSHIFT;
constexpr BYTE alt = FVIRTKEY | FALT;

// Several keys may send one command: Ctrl+X and Shift+Delete both send 24322.
AcceleratorTable mainAccelerators()
{
    // Modifiers are part of the match, so one key can serve several commands: Delete alone sends
    // 24325, with Shift 24322 and with Ctrl 24326. Likewise Ctrl+Z sends 24321, but Ctrl+Alt+Z
    // sends 24329.
    return {
        {ctrl, 'A', 11850},
        {ctrl, 'D', 11849},
        {ctrl, 'N', 24331},
        {ctrl, 'O', 24332},
        {ctrl, 'S', 24333},
        {FVIRTKEY, VK_DELETE, 24325},
        {shift, VK_DELETE, 24322},
        {ctrl, 'X', 24322},
        {ctrl, VK_INSERT, 24323},
        {ctrl, 'C', 24323},
        {shift, VK_INSERT, 24324},
        {ctrl, 'V', 24324},
        {ctrl, 'Z', 24321},
        {ctrl, 'Z', 24321},
        {ctrl, 'Y', 24329},
        {ctrl, VK_DELETE, 24326},
        {alt, VK_BACK, 24321},
        {FVIRTKEY, VK_F1 + 2, 24353},
        {FVIRTKEY | FCONTROL | FALT, VK_BACK, 24329},
        {FVIRTKEY | FCONTROL | FALT, 'Z', 24329},
    };
}

} // namespace

// Must run before registerStudioHelp: when findMenuResource(100) yields null there, the help set
// is built without the topics of the menu commands.
void registerStudioMenus()
{
    registerMenuResource(100, mainMenu());
    // The menu and the table can share the number 100 because each is registered through its own
    // function.
    registerAcceleratorResource(100, mainAccelerators());
}
