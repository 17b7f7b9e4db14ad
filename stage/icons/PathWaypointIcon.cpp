/*
 * Ties a draggable rectangle on the stage to one path script, which is the icon's observed
 * subject. The script holds the position, size and times, and placeFromScript copies its rectangle
 * into the handle. Drags, dialogs and menu commands write to the script as undoable changes, and a
 * Changed notice from it makes update place the handle again and refresh the owner icon. Adding
 * and deleting go through the actors that hold the scripts, so a successful delete destroys this
 * icon while its own method is still running.
 */
#include "stage/icons/PathWaypointIcon.h"

#include "framework/ObjectFactory.h"
#include "framework/observers/UpdateData.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/undo/UndoGroup.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/PathScript.h"
#include "model/scripts/ScriptTable.h"
#include "model/scripts/WaypointScript.h"
#include "model/tree/Actor.h"
#include "platform/gdi/Dc.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "slate/core/KrSlateCore.h"
#include "stage/core/StageSlateCore.h"
#include "stage/icons/ActorIcon.h"
#include "stage/icons/TextActorIcon.h"

#include <cstdio>
#include <string>

TAVU_REGISTER_CLASS(PathWaypointIcon)

namespace {

constexpr int waypointStep = 30;      // a new waypoint's offset right and down
constexpr std::int32_t lastGap = 1000; // a new last waypoint's duration

// Adding and deleting both take the event from here, so they address the scripts of the same
// event. Without a production manager the event falls back to 6.
std::uint8_t shownEvent()
{
    ProductionManager* pm = ProductionManager::instance();
    return std::uint8_t(pm ? pm->getTriggerEvent() : 6);
}

} // namespace

PathWaypointIcon::PathWaypointIcon(StageSlateCore* slate, PathScript* script, ActorIcon* owner)
    : WaypointIcon(slate, script, owner)
{
    placeFromScript();
}

PathWaypointIcon::PathWaypointIcon(ObjInputStream& in)
    : WaypointIcon(in)
{
}

PathWaypointIcon::~PathWaypointIcon() = default;

// The base fields go first and the reference second; read takes them back in exactly this order,
// so a change to one needs the same change in the other.
void PathWaypointIcon::write(ObjOutputStream& out)
{
    WaypointIcon::write(out);
    writeObjectRef(out, getScript());
}

Pobject* PathWaypointIcon::read(ObjInputStream& in)
{
    WaypointIcon::read(in);
    PathScript* script = nullptr;
    readPathScriptRef(in, script);
    setSubject(script);
    return this;
}

// Null when there is no subject or it is not a path script. onCommand tests this once, and the
// add, delete and edit methods it calls rely on that test.
PathScript* PathWaypointIcon::getScript() { return dynamic_cast<PathScript*>(getSubject()); }

void PathWaypointIcon::placeFromScript()
{
    PathScript* script = getScript();
    if (!script)
        return;
    int x = 0, y = 0, w = 0, h = 0;
    script->getWaypointPosition(x, y);
    script->getWaypointSize(w, h);
    placeFrom(x, y, w, h);
}

int PathWaypointIcon::onCommand(KrSlateCore* core, int command)
{
    using namespace HandleCommands;
    PathScript* script = getScript();
    if (!script)
        return WaypointIcon::onCommand(core, command);
    switch (command) {
    case AddWaypoint: addWaypointAfter(core); return IconChanged;
    case DeleteWaypoint: return deleteWaypoint(core);
    case Position: editPosition(); return IconChanged;
    case Size: editSize(); return IconChanged;
    case TextCommands::NaturalWidth:
        // Only a text has a natural width, so other owners are left as they are. The owner's text
        // is measured at this waypoint's height; the height itself stays, and scale 1.0 asks for
        // an unstretched width.
        if (auto* text = dynamic_cast<TextActorIcon*>(getOwnerActorIcon())) {
            int w = 0, h = 0;
            script->getWaypointSize(w, h);
            text->naturalWidthForScale(w, h, 1.0);
            script->setWaypointSize(w, h, PathScript::Record);
        }
        return IconChanged;
    default: return WaypointIcon::onCommand(core, command);
    }
}

void PathWaypointIcon::addWaypointAfter(KrSlateCore* core)
{
    PathScript* script = getScript();
    auto* target = dynamic_cast<Actor*>(script->getTarget());
    if (!target)
        return;
    // The new waypoint fills the time between this script's end and the next one's start. With an
    // end at 2000 and the next start at 5000 it runs from 2000 to 5000; with no next script it
    // runs from 2000 to 3000. If the next one starts at 2000 or earlier nothing is left, and the
    // user is told so.
    const std::int32_t start = script->getEndTime();
    const std::int32_t end = script->getNext() ? script->getNext()->getStartTime() : start + lastGap;
    if (start >= end) {
        if (core)
            core->messageBox(gbText(u8"路点创建不成功。\n在该路径脚本和下一个路径脚本之间没有足够的时间。"
                                    u8"增加该脚本和下一个脚本之间的时间差以为另一个脚本保留足够的余地后重试。")
                                 .c_str(),
                             gbText(u8"不能创建路点").c_str(), MB_ICONEXCLAMATION);
        return;
    }
    int x = 0, y = 0, w = 0, h = 0;
    script->getWaypointPosition(x, y);
    script->getWaypointSize(w, h);
    // The size is taken over and the place is shifted so that the new handle does not hide this
    // one: a waypoint at (100, 50) is followed by one at (130, 80).
    auto* added = new WaypointScript(std::int16_t(x + waypointStep), std::int16_t(y + waypointStep), std::int16_t(w), std::int16_t(h));
    // Target and times are set before addScript, so that whoever hears of the new script finds it
    // complete.
    added->setTarget(target);
    added->setStartTime(start);
    added->setEndTime(end);
    // Fetched before the script is added; after that call only locals are used, not this handle's
    // members.
    ActorIcon* owner = getOwnerActorIcon();
    // The target's icon makes and selects the new handle.
    target->addScript(shownEvent(), added);
    if (ProductionManager* pm = ProductionManager::instance())
        pm->setTargetContainer(target);
    if (owner)
        owner->redraw();
}

int PathWaypointIcon::deleteWaypoint(KrSlateCore* core)
{
    PathScript* script = getScript();
    // The script is looked up in the table of the actor that triggers it, which need not be the
    // target it moves. Without a table, or without a core to ask the user through, nothing is
    // deleted.
    DesignElement* trigger = script->getTriggerActor();
    ScriptTable* table = trigger ? trigger->findScriptTable(shownEvent()) : nullptr;
    if (!table || !core)
        return IconUnchanged;
    std::string description;
    script->description(description);
    const std::string question = gbText(u8"删除") + description + gbText(u8"？");
    if (core->messageBox(question.c_str(), gbText(u8"删除路径").c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return IconUnchanged;
    // The extent is compared before and after the deletion, and the whole stage is repainted only
    // when losing the waypoint changed it.
    SIZE before;
    core->getExtent(before);
    // The target's icon drops this handle: only locals from here on.
    if (!table->deleteScript(script)) {
        core->messageBox(gbText(u8"路点因某些原因不能被移除。").c_str(), gbText(u8"删除路点失败").c_str(), MB_ICONEXCLAMATION);
        return IconUnchanged;
    }
    SIZE after;
    core->getExtent(after);
    if (after.cx != before.cx || after.cy != before.cy)
        core->repaint();
    // Tells the caller that this icon no longer exists and must not be touched again.
    return IconDeletedItself;
}

void PathWaypointIcon::draw(TDC& dc, const RECT* update, int flag)
{
    WaypointIcon::draw(dc, update, flag);
    PathScript* script = getScript();
    // The number is an editing aid, so it is left out of the pass that draws the actors at the
    // current time.
    if (!script || inCurrentState())
        return;
    const std::string index = std::to_string(script->getWaypointIndex());
    dc.TextOut(bounds_.left + 2, bounds_.top, index.c_str());
}

void PathWaypointIcon::geometryChanged(int handle, int, int)
{
    PathScript* script = getScript();
    if (!script)
        return;
    int x = 0, y = 0, w = 0, h = 0;
    absoluteGeometry(x, y, w, h);
    // Handle 0 moves the whole rectangle, so the size is not recorded. The other handles can shift
    // the left or top edge while resizing, so they record both position and size.
    if (handle == 0) {
        script->setWaypointPosition(x, y, PathScript::Record);
        return;
    }
    // Joins the two records into one undo step; without it a single drag would take two undos.
    UndoGroup group;
    script->setWaypointPosition(x, y, PathScript::Record);
    script->setWaypointSize(w, h, PathScript::Record);
}

void PathWaypointIcon::update(UpdateData* data)
{
    // Notices about other subjects or of other kinds skip the placing and go straight to the base
    // class, which gets every notice in the end.
    if (data->kind() == UpdateData::Changed && data->subject() == getSubject() && getScript()) {
        placeFromScript();
        if (ActorIcon* owner = getOwnerActorIcon())
            owner->refreshAtCurrentTime();
    }
    WaypointIcon::update(data);
}

void PathWaypointIcon::editPosition()
{
    PathScript* script = getScript();
    int x = 0, y = 0;
    script->getWaypointPosition(x, y);
    // The boxes start with the present values, and a cancelled dialog records nothing.
    if (askTwoValues(u8"输入新的 X 和 Y 方位", u8"x y", x, u8"从左边的像素", y, u8"从上边的像素"))
        script->setWaypointPosition(x, y, PathScript::Record);
}

void PathWaypointIcon::editSize()
{
    PathScript* script = getScript();
    int w = 0, h = 0;
    script->getWaypointSize(w, h);
    if (askTwoValues(u8"输入新的大小", u8"宽度和高度", w, u8"宽度（像素）", h, u8"高度（像素）"))
        script->setWaypointSize(w, h, PathScript::Record);
}
