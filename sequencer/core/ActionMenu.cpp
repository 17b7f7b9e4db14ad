/*
 * Builds the popup menu of new actions from two static tables and turns a chosen command number
 * into a new script. The tables and the switch in createScriptForCommand are joined by the command
 * numbers alone, so a new command needs an entry in both. While the menu is built, append makes a
 * trial script for each command and asks findsTarget whether it would act on anything; the answer
 * decides whether the command is greyed.
 */
#include "sequencer/core/ActionMenu.h"

#include "model/manager/ProductionManager.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/ColourAnimation.h"
#include "model/scripts/PropertyAnimation.h"
#include "model/scripts/WaypointScript.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/text/Gb2312.h"

#include <vector>

namespace {

// One entry: a command, a separator (no text) or a submenu (items).
struct MenuEntry {
    // Stays 0 for separators and submenus, as append reads it for plain commands alone.
    UINT id = 0;
    const char8_t* text = nullptr;
    std::vector<MenuEntry> items = {};
};

const MenuEntry separator{};

const std::vector<MenuEntry>& actorPart()
{
    // Built on the first call and kept for later menus. The closing separator divides this part
    // from the scene part, which buildActionMenu appends after it.
    static const std::vector<MenuEntry> entries = {
        {23001, u8"添加路点/路径..."},
        {23002, u8"修改亮度/透明度..."},
        {23003, u8"修改颜色..."},
        {23004, u8"修改抖动..."},
        {23006, u8"修改阴影..."},
        {23025, u8"修改旋转..."},
        separator,
        {0, u8"弓形/椭圆", {{23026, u8"修改扫描角..."}}},
        {0,
         u8"文字动作",
         {{23005, u8"设置单行内容..."},
          {23030, u8"设置多行内容..."},
          {23009, u8"设置样式..."},
          {23010, u8"设置高度（多行）..."}}},
        {23012, u8"设置图形文件名..."},
        separator,
        {0,
         u8"图形周期",
         {{23027, u8"播放..."},
          {23019, u8"循环..."},
          {23020, u8"停止..."},
          separator,
          {23017, u8"转到下一帧..."},
          {23018, u8"转到上一帧..."},
          {23016, u8"转到帧＃..."},
          {23015, u8"设置前缀..."}}},
        separator,
        {0,
         u8"声音",
         {{23022, u8"播放..."},
          {23023, u8"循环..."},
          {23024, u8"停止..."},
          {23035, u8"全部停止（仅 Flash）..."},
          separator,
          {23021, u8"设置声音文件（仅 Java）..."}}},
        separator,
    };
    return entries;
}

const std::vector<MenuEntry>& scenePart()
{
    // Ends without a separator because nothing follows it in the menu.
    static const std::vector<MenuEntry> entries = {
        {0, u8"设置轨迹", {{23013, u8"开"}, {23014, u8"关"}}},
        {23011, u8"重置..."},
        separator,
        {0,
         u8"时间线/影片控制",
         {{23032, u8"播放..."}, {23031, u8"停止..."}, {23033, u8"重新启动..."}, separator, {23036, u8"加载影片..."}}},
        separator,
        {23007, u8"转到不同的布景..."},
        {23008, u8"转到一个地址..."},
    };
    return entries;
}

// Commands whose action the target cannot take are greyed.
void append(HMENU menu, const std::vector<MenuEntry>& entries, DesignElement* target)
{
    for (const MenuEntry& entry : entries) {
        // The text is tested first: a separator has no items either and would otherwise be taken
        // for a command with id 0.
        if (!entry.text) {
            AppendMenu(menu, MF_SEPARATOR, 0, "");
        } else if (!entry.items.empty()) {
            // Once attached with MF_POPUP the submenu belongs to its parent and is destroyed with
            // it, so no handle is kept here.
            HMENU submenu = CreatePopupMenu();
            append(submenu, entry.items, target);
            AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), gbText(entry.text).c_str());
        } else {
            // The trial script lives for this one pass of the loop. A command without a case in
            // the switch yields null and is greyed.
            const std::unique_ptr<Script> script = createScriptForCommand(target, int(entry.id));
            const UINT state = script && findsTarget(target, *script) ? UINT(MF_ENABLED) : UINT(MF_GRAYED);
            AppendMenu(menu, MF_STRING | state, entry.id, gbText(entry.text).c_str());
        }
    }
}

std::unique_ptr<Script> action(std::uint8_t kind)
{
    return std::make_unique<ActionScript>(kind, nullptr);
}

// An action with its byte parameter (the play mode or the frame step).
std::unique_ptr<Script> action(std::uint8_t kind, std::uint8_t flag)
{
    auto script = std::make_unique<ActionScript>(kind, nullptr);
    script->setFlag(flag);
    return script;
}

std::unique_ptr<Script> animation(std::uint8_t kind)
{
    return std::make_unique<PropertyAnimation>(kind);
}

// Places the first waypoint 20 to the right of and below the actor, with the actor's size: an
// actor at (100, 50) sized 30 x 40 gives (120, 70, 30, 40). An owner that is no actor, or null,
// gives (20, 20, 0, 0).
std::unique_ptr<Script> waypointFor(DesignElement* owner)
{
    int x = 0, y = 0, width = 0, height = 0;
    if (auto* actor = dynamic_cast<Actor*>(owner)) {
        actor->getPosition(x, y);
        actor->getSize(width, height);
    }
    return std::make_unique<WaypointScript>(std::int16_t(x + 20), std::int16_t(y + 20), std::int16_t(width),
                                            std::int16_t(height));
}

// Makes the trace command's script and aims it at the shown scene instead of the owner. Without a
// manager it keeps no target, and findsTarget goes on to ask the owner.
std::unique_ptr<Script> trace(bool on)
{
    auto script = std::make_unique<ActionScript>(ActionKinds::Trace, nullptr);
    script->setOn(on);
    ProductionManager* manager = ProductionManager::instance();
    if (script->targetsActor() && manager)
        script->setTarget(manager->getStage());
    return script;
}

// These values go into the flag byte of both the graphic cycling and the sound play mode actions.
constexpr std::uint8_t stopMode = 0;
constexpr std::uint8_t loopMode = 1;
constexpr std::uint8_t playMode = 2;

} // namespace

void buildActionMenu(HMENU menu)
{
    ProductionManager* manager = ProductionManager::instance();
    DesignElement* target = manager ? manager->getTargetContainer() : nullptr;
    // A dynamic_cast of null gives null, so a missing target also takes this branch.
    if (!dynamic_cast<Scene*>(target))
        append(menu, actorPart(), target);
    append(menu, scenePart(), target);
}

// Tries the script's own target, then the owner, then the production, and stops at the first that
// fits. A trace script with the scene as its target passes even without an owner.
bool findsTarget(DesignElement* owner, const Script& script)
{
    if (script.getTarget())
        return true;
    if (!owner)
        return false;
    if (owner->acceptsActionKind(script.isTimed(), script.getKind()))
        return true;
    // Filed without a target, the production's own actions act on the production.
    ProductionManager* manager = ProductionManager::instance();
    Production* production = manager ? manager->getProduction() : nullptr;
    // The fallback is for untimed scripts, which is why false can be passed as the timed argument.
    return !script.isTimed() && production && production->acceptsActionKind(false, script.getKind());
}

std::unique_ptr<Script> createScriptForCommand(DesignElement* owner, int command)
{
    using namespace ActionKinds;
    using namespace PropertyKinds;
    // Numbers without a case, such as 23028, 23029 and 23034 inside the menu's range, end in the
    // default and give null.
    switch (command) {
    case 23001: return waypointFor(owner);
    case 23002: return animation(Brightness);
    case 23003: return std::make_unique<ColourAnimation>();
    case 23004: return animation(Jitter);
    case 23005: return action(SetText);
    case 23006: return animation(Shadow);
    case 23007: return action(NextScene);
    case 23008: return action(GoToAddress);
    case 23009: return action(SetFontStyle);
    case 23010: return animation(FontHeight);
    case 23011: return action(Reset);
    case 23012: return action(SetImageFile);
    case 23013: return trace(true);
    case 23014: return trace(false);
    case 23015: return action(SetImagePrefix);
    case 23016: return action(GoToFrame);
    case 23017: return action(StepFrames, 1);
    // The flag is an unsigned byte, so one step back is stored as 255, the byte form of -1.
    case 23018: return action(StepFrames, std::uint8_t(-1));
    case 23019: return action(SetCyclingMode, loopMode);
    case 23020: return action(SetCyclingMode, stopMode);
    case 23021: return action(SetAudioFile);
    case 23022: return action(SetAudioPlayMode, playMode);
    case 23023: return action(SetAudioPlayMode, loopMode);
    case 23024: return action(SetAudioPlayMode, stopMode);
    case 23025: return animation(Rotation);
    case 23026: return animation(SweepAngle);
    case 23027: return action(SetCyclingMode, playMode);
    case 23030: return action(SetMultiLineText);
    case 23031: return action(StopAnimation);
    case 23032: return action(PlayAnimation);
    case 23033: return action(RestartAnimation);
    case 23035: return action(StopAllSounds);
    case 23036: return action(LoadMovie);
    default: return nullptr;
    }
}
