/*
 * Gives an actor's handles their shared behaviour, most of which is passed on to the actor icon
 * that owns them. Menu, commands and double clicks run through that owner, and each path copes
 * with there being none. A handle's rectangle is kept relative to the actor, so absoluteGeometry
 * adds the owner's corner to get a position that can be edited, and placeFrom subtracts the
 * actor's corner to store one.
 */
#include "stage/icons/WaypointIcon.h"

#include "dialogs/CommonBoxes.h"
#include "framework/ObjectFactory.h"
#include "model/manager/ProductionManager.h"
#include "model/tree/Actor.h"
#include "model/tree/Layer.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiOwners.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/Messages.h"
#include "slate/core/IconManager.h"
#include "slate/core/KrSlateCore.h"
#include "slate/core/WindowServices.h"
#include "slate/menus/PopupMenuItems.h"
#include "stage/core/StageSlateCore.h"
#include "stage/icons/ActorIcon.h"

TAVU_REGISTER_CLASS(WaypointIcon)

namespace {
constexpr COLORREF frameGrey = RGB(192, 192, 192);
} // namespace

WaypointIcon::WaypointIcon(KrSlateCore* slate, Subject* subject, ActorIcon* owner)
    : IconGroupObserver(slate, subject, RECT{0, 0, 0, 0}, owner)
{
}

WaypointIcon::WaypointIcon(ObjInputStream& in)
    : IconGroupObserver(in)
{
}

WaypointIcon::~WaypointIcon() = default;

ActorIcon* WaypointIcon::getOwnerActorIcon() { return dynamic_cast<ActorIcon*>(getOwner()); }

Actor* WaypointIcon::ownerActor()
{
    ActorIcon* owner = getOwnerActorIcon();
    return owner ? owner->getActor() : nullptr;
}

bool WaypointIcon::inCurrentState()
{
    auto* core = dynamic_cast<StageSlateCore*>(getSlateCore());
    return core && core->isDrawingCurrentState();
}

// Only the direct parent counts: an actor in a group inside a layer gives false.
bool WaypointIcon::ownerInLayer()
{
    Actor* actor = ownerActor();
    return actor && dynamic_cast<Layer*>(actor->getParent());
}

int WaypointIcon::buildContextMenu(HMENU menu)
{
    using namespace HandleCommands;
    Actor* actor = ownerActor();
    // Path and geometry items need an actor that accepts this action kind; the owner's menu below
    // is appended either way.
    if (actor && actor->acceptsActionKind(true, 1)) {
        appendMenuItem(menu, AddWaypoint, u8"添加路点");
        if (!isStartPoint())
            appendMenuItem(menu, DeleteWaypoint, u8"删除路点...");
        appendMenuSeparator(menu);
        appendMenuItem(menu, Position, u8"方位...");
        // getCapabilities is virtual, so a handle that drops IconHasHandles loses the size item
        // too.
        if (getCapabilities() & IconHasHandles)
            appendMenuItem(menu, Size, u8"大小...");
    }
    appendMenuSeparator(menu);
    if (ActorIcon* owner = getOwnerActorIcon())
        owner->buildContextMenu(menu);
    return 1;
}

int WaypointIcon::onDoubleClick(KrSlateCore* core)
{
    ActorIcon* owner = getOwnerActorIcon();
    return owner ? owner->onDoubleClick(core) : 0;
}

int WaypointIcon::onCommand(KrSlateCore* core, int command)
{
    ActorIcon* owner = getOwnerActorIcon();
    return owner ? owner->onCommand(core, command) : IconUnchanged;
}

int WaypointIcon::onClick(TDC& dc, const POINT& point, UINT keys)
{
    KrSlateCore* core = getSlateCore();
    ActorIcon* owner = getOwnerActorIcon();
    // Without Shift, a slate or an owner the click is an ordinary one on the handle itself.
    if (!(keys & MK_SHIFT) || !core || !owner)
        return IconGroupObserver::onClick(dc, point, keys);
    // Shift alone replaces the selection with the actor's icon; Shift with Ctrl keeps what was
    // selected and adds it.
    if (!(keys & MK_CONTROL))
        core->selection().clear(nullptr);
    core->selection().select(owner, true);
    owner->redraw();
    return 0;
}

void WaypointIcon::draw(TDC& dc, const RECT* update, int flag)
{
    IconGroupObserver::draw(dc, update, flag);
    if (inCurrentState() || !ownerInLayer())
        return;
    const TBrush grey(frameGrey);
    dc.FrameRect(bounds_, grey);
}

bool WaypointIcon::setSelected(bool selected)
{
    // Calls Icon directly, passing over the group classes between, so just this handle's flag
    // changes.
    const bool old = Icon::setSelected(selected);
    // Deselecting sets the target to null whichever actor held it, so when the selection moves
    // between handles the old one must be deselected before the new one is selected.
    if (ProductionManager* pm = ProductionManager::instance())
        pm->setTargetContainer(selected ? ownerActor() : nullptr);
    return old;
}

UINT WaypointIcon::getCapabilities() { return HandleCapabilities; }

void WaypointIcon::absoluteGeometry(int& x, int& y, int& width, int& height)
{
    RECT ownerBounds{0, 0, 0, 0};
    if (IconGroup* owner = getOwner())
        owner->getBounds(ownerBounds);
    // A handle at (30, 20) under an owner at (100, 50) gives (130, 70). Without an owner the
    // offset stays zero.
    x = bounds_.left + ownerBounds.left;
    y = bounds_.top + ownerBounds.top;
    width = bounds_.right - bounds_.left;
    height = bounds_.bottom - bounds_.top;
}

bool WaypointIcon::askTwoValues(const char8_t* title, const char8_t* prompt, int& first, const char8_t* firstLabel, int& second,
                                const char8_t* secondLabel)
{
    KrSlateCore* core = getSlateCore();
    TWindow* parent = core && core->services() ? core->services()->getWindow() : nullptr;
    return runTwoValueInput(parent, gbText(title).c_str(), gbText(prompt).c_str(), &first, gbText(firstLabel).c_str(), &second,
                            gbText(secondLabel).c_str());
}

void WaypointIcon::placeFrom(int x, int y, int width, int height)
{
    // The offset comes from the actor's bounds, not from its icon's as in absoluteGeometry. For an
    // actor at (100, 50), a place of (130, 70) sized 20 by 10 is stored as {30, 20, 50, 30}.
    RECT ownerBounds{0, 0, 0, 0};
    if (ActorIcon* owner = getOwnerActorIcon())
        if (Actor* actor = owner->getActor())
            actor->getBounds(ownerBounds, true);
    // Redrawn on both sides of the change: first the area being left, then the new one.
    redraw();
    bounds_ = {x - ownerBounds.left, y - ownerBounds.top, x - ownerBounds.left + width, y - ownerBounds.top + height};
    redraw();
}
