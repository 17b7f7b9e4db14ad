/*
 * Shows and edits an actor's own position and size, the state before its path scripts move it. The
 * actor is the observed subject: drags and dialogs write to it, and its Changed notices place the
 * handle again and refresh the owner icon. The handle stands for the actor itself, so its delete
 * command removes the whole actor, and this icon with it. Its add command puts a waypoint in the
 * time before the first path script.
 */
#include "stage/icons/StartPointIcon.h"

#include "framework/ObjectFactory.h"
#include "framework/observers/UpdateData.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/undo/UndoGroup.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/PathScript.h"
#include "model/scripts/WaypointScript.h"
#include "model/tree/ContainerActor.h"
#include "model/tree/CompositeActor.h"
#include "platform/gdi/Dc.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "platform/window/Icons.h"
#include "slate/core/KrSlateCore.h"
#include "stage/core/StageSlateCore.h"
#include "stage/icons/ActorIcon.h"

TAVU_REGISTER_CLASS(StartPointIcon)

namespace {

constexpr UINT rotationOriginIcon = 1007;
constexpr int waypointStep = 30;       // a new waypoint's offset right and down
constexpr std::int32_t firstGap = 1000; // a first waypoint's time when no path follows

} // namespace

StartPointIcon::StartPointIcon(StageSlateCore* slate, Actor* actor, ActorIcon* owner)
    : WaypointIcon(slate, actor, owner)
{
    placeFromActor();
}

StartPointIcon::StartPointIcon(ObjInputStream& in)
    : WaypointIcon(in)
{
}

StartPointIcon::~StartPointIcon() = default;

// The base fields are followed by the actor's reference; read must take them back in the same
// order.
void StartPointIcon::write(ObjOutputStream& out)
{
    WaypointIcon::write(out);
    writeObjectRef(out, getActor());
}

Pobject* StartPointIcon::read(ObjInputStream& in)
{
    WaypointIcon::read(in);
    Actor* actor = nullptr;
    readActorRef(in, actor);
    setSubject(actor);
    return this;
}

// Null when there is no subject or it is not an actor; the methods below test for this before they
// use it.
Actor* StartPointIcon::getActor() { return dynamic_cast<Actor*>(getSubject()); }

void StartPointIcon::placeFromActor()
{
    Actor* actor = getActor();
    if (!actor)
        return;
    int x = 0, y = 0, w = 0, h = 0;
    actor->getPosition(x, y);
    actor->getSize(w, h);
    placeFrom(x, y, w, h);
}

void StartPointIcon::getOrigin(POINT& origin)
{
    if (inCurrentState()) {
        origin = {0, 0};
        return;
    }
    WaypointIcon::getOrigin(origin);
}

UINT StartPointIcon::getCapabilities()
{
    const UINT caps = WaypointIcon::getCapabilities();
    // Clears just the one bit for a container and keeps the base class's other capabilities.
    return dynamic_cast<ContainerActor*>(getActor()) ? caps & ~UINT(IconHasHandles) : caps;
}

int StartPointIcon::onCommand(KrSlateCore* core, int command)
{
    using namespace HandleCommands;
    Actor* actor = getActor();
    switch (command) {
    case AddWaypoint: return addFirstWaypoint(core);
    case DeleteWaypoint: {
        const int answer = MessageBox(nullptr, gbText(u8"删除开始点将删除整个演员。继续吗？").c_str(), "Tavu",
                                      MB_OKCANCEL | MB_ICONQUESTION | MB_TASKMODAL | MB_TOPMOST);
        // The parent does the deleting, so an actor without one stays, as it does when the user
        // cancels.
        CompositeActor* parent = actor ? actor->getParent() : nullptr;
        if (answer != IDOK || !parent)
            return IconUnchanged;
        // This handle goes with the actor: only locals from here on.
        parent->deleteChild(actor);
        return IconDeletedItself;
    }
    case Position: editPosition(); return IconChanged;
    case Size: editSize(); return IconChanged;
    default: return WaypointIcon::onCommand(core, command);
    }
}

int StartPointIcon::addFirstWaypoint(KrSlateCore* core)
{
    Actor* actor = getActor();
    ProductionManager* pm = ProductionManager::instance();
    if (!actor || !pm)
        return IconUnchanged;
    // The new path runs from time 0 to the start of the first path script for the event in force.
    // A first script starting at 4000 gives 0 to 4000, and no script gives 0 to 1000. One that
    // starts at 0 leaves no time, so the request is refused before anything is created.
    const auto event = std::uint8_t(pm->getTriggerEvent());
    std::int32_t end = firstGap;
    if (PathScript* first = actor->findPathScript(event)) {
        end = first->getStartTime();
        if (end <= 0) {
            if (core)
                core->messageBox(gbText(u8"路点创建不成功。\n在时间 0 和下一个路径脚本之间没有足够的时间。"
                                        u8"增加时间 0 和第一个脚本之间的时间差以为另一个脚本保留足够的余地后重试。")
                                     .c_str(),
                                 gbText(u8"不能创建路点").c_str(), MB_ICONEXCLAMATION);
            return IconUnchanged;
        }
    }
    int x = 0, y = 0, w = 0, h = 0;
    actor->getPosition(x, y);
    actor->getSize(w, h);
    // Same size as the actor, but shifted so that the two handles do not cover each other: an
    // actor at (100, 50) gets its waypoint at (130, 80). Times and target are set before
    // addScript, so the actor receives a complete script.
    auto* script = new WaypointScript(std::int16_t(x + waypointStep), std::int16_t(y + waypointStep), std::int16_t(w), std::int16_t(h));
    script->setStartTime(0);
    script->setEndTime(end);
    script->setTarget(actor);
    actor->addScript(event, script);
    return IconChanged;
}

void StartPointIcon::draw(TDC& dc, const RECT* update, int flag)
{
    Actor* actor = getActor();
    if (!actor)
        return;
    // This condition governs the frame and the mark only; the rotation origin below is drawn by
    // its own rule.
    if (actor->acceptsActionKind(true, 1)) {
        WaypointIcon::draw(dc, update, flag);
        if (ownerInLayer() && !inCurrentState())
            dc.TextOut(bounds_.left + 2, bounds_.top, "*");
    }
    ActorIcon* owner = getOwnerActorIcon();
    if (isSelected() || (owner && owner->isSelected())) {
        POINT pivot;
        // The pivot is an offset from the rectangle's corner. Taking 6 from both coordinates puts
        // the icon's pixel (6, 6) on the pivot: with left 100 and pivot 40, the icon starts at
        // 134.
        actor->getOriginOffset(pivot, true);
        if (HICON icon = LoadIcon(programInstance(), rotationOriginIcon))
            DrawIcon(dc, bounds_.left + pivot.x - 6, bounds_.top + pivot.y - 6, icon);
    }
}

void StartPointIcon::geometryChanged(int handle, int, int)
{
    Actor* actor = getActor();
    if (!actor)
        return;
    int x = 0, y = 0, w = 0, h = 0;
    absoluteGeometry(x, y, w, h);
    {
        // The block ends the undo group before the owner is refreshed, so the group holds just the
        // position and size records. The false leaves the waypoints where they are, unlike the
        // position dialog.
        UndoGroup group;
        actor->setPosition(x, y, Actor::Record, false);
        if (handle != 0)
            actor->setSize(w, h, Actor::Record);
    }
    if (ActorIcon* owner = getOwnerActorIcon())
        owner->refreshAtCurrentTime();
}

void StartPointIcon::update(UpdateData* data)
{
    // The owner shows the actor at the current time, which can depend on its design rectangle, so
    // it is refreshed along with the handle. The base class is told in every case.
    if (data->kind() == UpdateData::Changed && data->subject() == getSubject() && getActor()) {
        placeFromActor();
        if (ActorIcon* owner = getOwnerActorIcon())
            owner->refreshAtCurrentTime();
    }
    WaypointIcon::update(data);
}

void StartPointIcon::editPosition()
{
    Actor* actor = getActor();
    if (!actor)
        return;
    int x = 0, y = 0;
    actor->getPosition(x, y);
    if (!askTwoValues(u8"输入新的 X 和 Y 方位", u8"", x, u8"从左边的像素", y, u8"从上边的像素"))
        return;
    // Passing true makes the waypoints follow the actor, so one entry can change several objects;
    // the group lets a single undo take them all back.
    UndoGroup group;
    actor->setPosition(x, y, Actor::Record, true);
}

void StartPointIcon::editSize()
{
    Actor* actor = getActor();
    if (!actor)
        return;
    int w = 0, h = 0;
    actor->getSize(w, h);
    // The boxes open with the present size, and Cancel leaves before an undo group is opened.
    if (!askTwoValues(u8"输入新的大小", u8"宽度和高度", w, u8"宽度（像素）", h, u8"高度（像素）"))
        return;
    UndoGroup group;
    actor->setSize(w, h, Actor::Record);
}
