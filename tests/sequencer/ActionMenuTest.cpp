// The action menu in its two forms and the script each command makes.

#include "SequencerTestSupport.h"

#include "model/scripts/ActionScript.h"
#include "model/scripts/ColourAnimation.h"
#include "model/scripts/WaypointScript.h"
#include "platform/text/Gb2312.h"
#include "sequencer/core/ActionMenu.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The menu as lines: "id text", "-" for a separator, "[text]" before a submenu's
// items, which are indented.
void dump(HMENU menu, std::vector<std::string>& lines, const std::string& indent = "")
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[80] = {};
        MENUITEMINFOA info;
        info.fMask = MIIM_STRING | MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU;
        info.dwTypeData = text;
        info.cch = sizeof text;
        GetMenuItemInfoA(menu, UINT(i), TRUE, &info);
        const std::string label = utf8FromGb2312(text);
        // Separators are tested before submenus. A submenu's items go into the same vector right
        // after its heading, so the lines keep the order on screen and each level adds two spaces.
        if (info.fType & MF_SEPARATOR)
            lines.push_back(indent + "-");
        else if (info.hSubMenu) {
            lines.push_back(indent + "[" + label + "]");
            dump(info.hSubMenu, lines, indent + "  ");
        } else
            lines.push_back(indent + std::to_string(info.wID) + " " + label);
    }
}

// buildActionMenu receives nothing but the menu handle, so differences between two results come
// from the sequencer's current target. A new menu is built for each call, and DestroyMenu frees
// its submenus with it.
std::vector<std::string> menuLines()
{
    HMENU menu = CreatePopupMenu();
    buildActionMenu(menu);
    std::vector<std::string> lines;
    dump(menu, lines);
    DestroyMenu(menu);
    return lines;
}

const std::vector<std::string> scenePart = {
    "[设置轨迹]", "  23013 开", "  23014 关", "23011 重置...", "-",
    "[时间线/影片控制]", "  23032 播放...", "  23031 停止...", "  23033 重新启动...", "  -", "  23036 加载影片...",
    "-", "23007 转到不同的布景...", "23008 转到一个地址...",
};

// The actor's own entries followed by the whole scene part. The list ends in "-", the separator
// between the two.
std::vector<std::string> actorMenu()
{
    std::vector<std::string> lines = {
        "23001 添加路点/路径...", "23002 修改亮度/透明度...", "23003 修改颜色...", "23004 修改抖动...",
        "23006 修改阴影...", "23025 修改旋转...", "-", "[弓形/椭圆]", "  23026 修改扫描角...", "[文字动作]",
        "  23005 设置单行内容...", "  23030 设置多行内容...", "  23009 设置样式...", "  23010 设置高度（多行）...",
        "23012 设置图形文件名...", "-", "[图形周期]", "  23027 播放...", "  23019 循环...", "  23020 停止...", "  -",
        "  23017 转到下一帧...", "  23018 转到上一帧...", "  23016 转到帧＃...", "  23015 设置前缀...", "-", "[声音]",
        "  23022 播放...", "  23023 循环...", "  23024 停止...", "  23035 全部停止（仅 Flash）...", "  -",
        "  23021 设置声音文件（仅 Java）...", "-",
    };
    lines.insert(lines.end(), scenePart.begin(), scenePart.end());
    return lines;
}

using ActionMenu = TimelineFixture;

TEST_F(ActionMenu, ASceneTargetGetsTheScenePartAloneAnActorOrNoTargetBoth)
{
    EXPECT_EQ(menuLines(), scenePart) << "the shown scene is the target when nothing is selected";
    HMENU menu = CreatePopupMenu();
    buildActionMenu(menu);
    // GetMenuItemCount counts the top level alone: two submenus, three commands and two separators
    // make 7, although scenePart has more lines.
    EXPECT_EQ(GetMenuItemCount(menu), 7);
    DestroyMenu(menu);

    manager.setTargetContainer(placeActor());
    EXPECT_EQ(menuLines(), actorMenu());
    // Detaching the stage also clears the target. The assertion after it makes sure that the last
    // comparison really covers the case without a target.
    manager.attachStage(nullptr, nullptr);
    ASSERT_EQ(manager.getTargetContainer(), nullptr);
    EXPECT_EQ(menuLines(), actorMenu());
}

TEST_F(ActionMenu, EachCommandMakesItsKindOfScriptUntargetedAndUnfiled)
{
    RectangleActor* owner = placeActor();
    enum Class { Action, Animation, Colour };
    const struct {
        int command;
        Class type;
        // Several commands share a kind and differ only in the flag: 23019, 23020 and 23027 all
        // make kind 53, with 1, 0 and 2.
        int kind;
        int flag; // the action's byte parameter (play mode, frame step), -1: not checked
    } cases[] = {
        {23002, Animation, 3, -1},  {23003, Colour, 2, -1},     {23004, Animation, 5, -1},  {23005, Action, 31, -1},
        {23006, Animation, 4, -1},  {23007, Action, 2, -1},     {23008, Action, 21, -1},    {23009, Action, 34, -1},
        {23010, Animation, 6, -1},  {23011, Action, 101, -1},   {23012, Action, 41, -1},    {23015, Action, 51, -1},
        {23016, Action, 52, -1},    {23017, Action, 54, 1},     {23018, Action, 54, 0xFF},  {23019, Action, 53, 1},
        {23020, Action, 53, 0},     {23021, Action, 61, -1},    {23022, Action, 63, 2},     {23023, Action, 63, 1},
        {23024, Action, 63, 0},     {23025, Animation, 7, -1},  {23026, Animation, 8, -1},  {23027, Action, 53, 2},
        {23030, Action, 32, -1},    {23031, Action, 55, -1},    {23032, Action, 56, -1},    {23033, Action, 57, -1},
        {23035, Action, 11, -1},    {23036, Action, 60, -1},
    };
    // The caller owns the result. Its group is null because the command files the script nowhere,
    // so the unique_ptr may delete it at the end of each round.
    for (const auto& c : cases) {
        std::unique_ptr<Script> script = createScriptForCommand(owner, c.command);
        ASSERT_NE(script, nullptr) << c.command;
        EXPECT_EQ(script->getKind(), c.kind) << c.command;
        EXPECT_EQ(script->group(), nullptr) << c.command;
        switch (c.type) {
        case Action: {
            auto* action = dynamic_cast<ActionScript*>(script.get());
            ASSERT_NE(action, nullptr) << c.command;
            // Rows with -1 skip this check. 23018 expects 0xFF, the byte form of a step of -1.
            if (c.flag >= 0) {
                EXPECT_EQ(action->getFlag(), c.flag) << c.command;
            }
            // Scene and address actions take the production, as every action of kinds 1-29.
            if (c.kind >= 30) {
                EXPECT_EQ(script->getTarget(), nullptr) << c.command;
            }
            break;
        }
        case Animation:
            EXPECT_NE(dynamic_cast<PropertyAnimation*>(script.get()), nullptr) << c.command;
            EXPECT_EQ(script->getTarget(), nullptr) << c.command;
            break;
        case Colour: EXPECT_NE(dynamic_cast<ColourAnimation*>(script.get()), nullptr) << c.command; break;
        }
    }
    EXPECT_EQ(createScriptForCommand(owner, 23007)->getTarget(), manager.getProduction());
    auto previousFrame = createScriptForCommand(owner, 23018);
    // The same byte that getFlag returns as 255 reads as -1 here, one frame back, while 23017
    // stores 1 for one frame forward.
    EXPECT_EQ(static_cast<ActionScript*>(previousFrame.get())->getFlagAsInt(), -1);
    // 23028, 23029 and 23034 are gaps in the command range, and 23000 and 23037 lie just outside
    // it. They yield null, so a caller must test the result before using it.
    for (int none : {23028, 23029, 23034, 23000, 23037})
        EXPECT_EQ(createScriptForCommand(owner, none), nullptr) << none;
}

TEST_F(ActionMenu, AWaypointStartsBesideItsOwnerAndTraceActionsTargetTheShownScene)
{
    // The waypoint lies 20 to the right of and 20 below the owner's corner, (100+20, 50+20) =
    // (120, 70), and takes over the size 40 by 30. The owner's centre would be (120, 65), so the
    // expected text tells the two apart.
    RectangleActor* owner = placeActor(100, 50, 40, 30);
    std::unique_ptr<Script> script = createScriptForCommand(owner, 23001);
    auto* waypoint = dynamic_cast<WaypointScript*>(script.get());
    ASSERT_NE(waypoint, nullptr);
    std::string text;
    waypoint->description(text);
    EXPECT_EQ(utf8FromGb2312(text), "路径：移动到路点（120，70），调整大小到（40，30）");
    EXPECT_TRUE(waypoint->isTimed());
    EXPECT_EQ(waypoint->getTarget(), nullptr);

    // Both commands make kind 102 and differ only in isOn. Unlike the other actions of kind 30 and
    // above, they come with a target, the shown scene.
    for (const bool on : {true, false}) {
        std::unique_ptr<Script> trace = createScriptForCommand(owner, on ? 23013 : 23014);
        EXPECT_EQ(trace->getKind(), 102);
        EXPECT_EQ(static_cast<ActionScript*>(trace.get())->isOn(), on);
        EXPECT_EQ(trace->getTarget(), scene());
    }
}

} // namespace
