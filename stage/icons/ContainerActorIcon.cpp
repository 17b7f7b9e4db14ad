/*
 * Gives a composite actor an icon whose nested icons mirror its children. buildChildIcons()
 * creates them in bulk, while update() adds one when a new child is announced, at the child's
 * index in the model. Waypoint handles are built and removed for the nested actor icons first,
 * then for the container. ungroup() dissolves the container and hands its children to the parent,
 * keeping their order and their place on the stage.
 */
#include "stage/icons/ContainerActorIcon.h"

#include "framework/ObjectFactory.h"
#include "framework/observers/UpdateData.h"
#include "model/manager/ProductionManager.h"
#include "model/tree/CompositeActor.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "stage/core/StageSlateCore.h"
#include "stage/icons/StartPointIcon.h"

#include <vector>

TAVU_REGISTER_CLASS(ContainerActorIcon)

ContainerActorIcon::ContainerActorIcon(StageSlateCore* slate, CompositeActor* container)
    : ActorIcon(slate, container)
{
}

ContainerActorIcon::ContainerActorIcon(ObjInputStream& in)
    : ActorIcon(in)
{
}

ContainerActorIcon::~ContainerActorIcon() = default;

// The cast is unchecked: the constructor admits only composites, and an icon read from a stream
// has to refer to one too.
CompositeActor* ContainerActorIcon::getContainer() const { return static_cast<CompositeActor*>(getActor()); }

const RECT& ContainerActorIcon::everywhere()
{
    static const RECT area{-32000, -32000, 32000, 32000};
    return area;
}

int ContainerActorIcon::buildContextMenu(HMENU menu)
{
    AppendMenu(menu, MF_STRING, ActorCommands::Ungroup, gbText(u8"取消组合...").c_str());
    return ActorIcon::buildContextMenu(menu);
}

int ContainerActorIcon::onCommand(KrSlateCore* core, int command)
{
    // Taken before the base handler, which does not know this command and would just answer 0.
    if (command == ActorCommands::Ungroup)
        return ungroup(core);
    // Fetched first, because the base command may delete this icon. After IconDeletedItself
    // neither the icon nor the container may be touched, hence the test below.
    CompositeActor* container = getContainer();
    const int result = ActorIcon::onCommand(core, command);
    if (result != IconUnchanged && result != IconDeletedItself && container)
        container->notifyChanged();
    return result;
}

// The caller's update rectangle is dropped in favour of the widest one, so the parts are not
// limited to the area being repainted.
void ContainerActorIcon::draw(TDC& dc, const RECT*, int flag) { ActorIcon::draw(dc, &everywhere(), flag); }

void ContainerActorIcon::buildWaypointIcons()
{
    if (OwnedPtrVector<Icon>* kids = children())
        for (Icon* child : std::vector<Icon*>(kids->begin(), kids->end()))
            if (auto* icon = dynamic_cast<ActorIcon*>(child))
                icon->buildWaypointIcons();
    ActorIcon::buildWaypointIcons();
}

void ContainerActorIcon::removeWaypointIcons()
{
    if (OwnedPtrVector<Icon>* kids = children())
        for (Icon* child : std::vector<Icon*>(kids->begin(), kids->end()))
            if (auto* icon = dynamic_cast<ActorIcon*>(child))
                icon->removeWaypointIcons();
    ActorIcon::removeWaypointIcons();
}

void ContainerActorIcon::update(UpdateData* data)
{
    // Leaves before the container is asked for anything, as it may already be half destroyed.
    if (data->kind() == UpdateData::Gone) {
        ActorIcon::update(data);
        return;
    }
    CompositeActor* container = getContainer();
    StageSlateCore* core = stageCore();
    if (data->kind() == UpdateData::Added && container && core) {
        if (auto* icon = dynamic_cast<ActorIcon*>(core->createShapeIcon(data->subject(), childrenSelectable()))) {
            // The child's place among its siblings becomes the icon's place, which keeps the
            // stacking order equal to the model's.
            const int index = container->children().indexOf(static_cast<Actor*>(icon->getActor()));
            // Below the start point, when the container has one.
            IconGroup* parent = this;
            if (children() && !children()->empty())
                if (auto* start = dynamic_cast<StartPointIcon*>((*children())[0]))
                    parent = start;
            parent->addChild(icon, isSelectable(), index);
        }
    }
    ActorIcon::update(data);
}

Icon* ContainerActorIcon::hitTest(const POINT& point)
{
    Icon* hit = ActorIcon::hitTest(point);
    // A part that cannot be selected by itself passes the press up to the container, provided the
    // container can be selected.
    if (hit && hit != this && !hit->isSelectable() && isSelectable())
        return this;
    return hit;
}

void ContainerActorIcon::buildChildIcons(IconGroup* parent, bool selectable)
{
    CompositeActor* container = getContainer();
    StageSlateCore* core = stageCore();
    if (!container || !core || !parent)
        return;
    // Appending in list order reproduces the model's order; children for which no icon is created
    // are skipped.
    for (Actor* child : std::vector<Actor*>(container->children().begin(), container->children().end())) {
        Icon* icon = core->createShapeIcon(child, selectable);
        if (!icon)
            continue;
        icon->setSelectable(selectable);
        parent->addChild(icon, true, -1);
    }
}

int ContainerActorIcon::ungroup(KrSlateCore* core)
{
    CompositeActor* container = getContainer();
    CompositeActor* parent = container ? container->getParent() : nullptr;
    if (!container || !core)
        return IconUnchanged;
    int gx = 0, gy = 0;
    // Read while the container is still in the tree; the children's positions are relative to this
    // point.
    container->getPosition(gx, gy);
    const int answer = core->messageBox(gbText(u8"Tavu 将取消组合该演员并创建一个或多个单独的演员。\n\n你想要继续吗？").c_str(),
                                        gbText(u8"取消组合操作").c_str(), 0x42024);
    if (answer != IDYES)
        return IconUnchanged;
    // The container's slot is remembered because its children will take it over.
    const int found = parent ? parent->children().indexOf(container) : -1;
    if (found < 0) {
        core->messageBox(gbText(u8"演员找不到").c_str(), gbText(u8"找不到").c_str(), MB_ICONEXCLAMATION);
        return IconUnchanged;
    }
    // Deselected while the icon is still on the stage, before the removal below.
    core->selection().select(this, false);
    // The parent's announcement takes this icon off the stage: only locals from here on.
    if (!parent->removeChild(container, false))
        return IconUnchanged;
    unsigned index = unsigned(found);
    // Taking the front child each time while the index grows keeps the order: from slot 2,
    // children A and B land in slots 2 and 3.
    while (!container->children().empty()) {
        Actor* child = container->children().front();
        UpdateData removed(child, UpdateData::Removed);
        // Announced while the child is still listed, in the same order as takeChildOut().
        container->notify(&removed);
        container->children().release(0);
        child->setParent(nullptr);
        int cx = 0, cy = 0;
        child->getPosition(cx, cy);
        // Turns container coordinates into the parent's: a child at (5, 7) in a container at (100,
        // 50) moves to (105, 57). Done before the insertion, so that the parent receives the child
        // at its final place.
        child->setPosition(cx + gx, cy + gy, Actor::Store, true);
        parent->insertChild(child, index++);
    }
    // Destroyed only once it is empty, so no child goes with it.
    container->destroy();
    if (ProductionManager* manager = ProductionManager::instance())
        manager->attachStage(manager->getStage(), manager->getCurrentLayer());
    return IconDeletedItself;
}
