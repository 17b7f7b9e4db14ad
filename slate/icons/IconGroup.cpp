/*
 * Passes drawing, hit testing and band selection down a tree of child icons, shifting points and
 * rectangles by the group's top-left at each level, while sizes and absolute positions are worked
 * out upwards through the owners. A child enters through addChild, which lists it, makes this
 * group its owner, refits the bounds and then sorts if no hold is pending. It leaves through
 * removeChild, which deselects it and unlists it before deleting it. The child list is created on
 * demand, so the methods that walk it first allow for a null list.
 */
#include "slate/icons/IconGroup.h"

#include "framework/ObjectFactory.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/KeyState.h"
#include "platform/win32/MessageBox.h"
#include "slate/core/KrSlateCore.h"
#include "slate/core/SpaceTranslator.h"

#include <algorithm>

TAVU_REGISTER_CLASS(IconGroup)

namespace {

// The comparisons are strict, so rectangles that merely touch do not meet: with right edge 10
// against left edge 10, 10 < 10 fails. An empty rectangle meets nothing.
bool intersects(const RECT& a, const RECT& b)
{
    return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

RECT offset(const RECT& r, LONG dx, LONG dy)
{
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

} // namespace

IconGroup::IconGroup(KrSlateCore* core, const RECT& bounds, IconGroup* owner)
    : Icon(core, bounds, owner)
{
}

IconGroup::IconGroup(ObjInputStream& in)
    : Icon(in)
{
}

void IconGroup::write(ObjOutputStream& out)
{
    // The order of base part, hold count and child array is the stored format; read takes them
    // back in the same order.
    Icon::write(out);
    out << holdCount_;
    writePointerArray(out, children_.get());
}

Pobject* IconGroup::read(ObjInputStream& in)
{
    children_ = std::make_unique<OwnedPtrVector<Icon>>(true);
    // The sort flag is not stored, so a group that was read keeps its stored child order until
    // setSortOnRelease is called again.
    sortOnRelease_ = false;
    Icon::read(in);
    in >> holdCount_;
    in.check();
    readPointerArray(in, children_.get());
    // The list is what owns the children: their owner is this group, whatever they read.
    for (Icon* child : *children_)
        child->setOwner(this);
    return this;
}

IconGroup::~IconGroup()
{
    // Within a destructor the call resolves to this class's deleteChildren, even if a subclass
    // overrides it. The children go while the group's Icon part still exists.
    deleteChildren();
}

void IconGroup::sortChildren()
{
    if (!children_)
        return;
    for (Icon* child : *children_)
        child->sortChildren();
    // A stable sort keeps children with equal keys in their present order, so their overlap on
    // screen does not change from one sort to the next.
    std::stable_sort(children_->raw().begin(), children_->raw().end(), compareSortKeys);
}

void IconGroup::afterPaste()
{
    if (children_)
        for (Icon* child : *children_)
            child->afterPaste();
}

// Asks the children first, then decides whether the group itself may answer. The result depends on
// the Alt key, on whether the group is selected and on whether it has an active child.
Icon* IconGroup::hitTest(const POINT& point)
{
    if (!isActive())
        return nullptr;
    const bool hasChildren = children_ && !children_->empty();
    Icon* found = nullptr;
    bool activeChild = false;
    if (hasChildren) {
        // Children are tested in the group's coordinates: with the group at (100, 50), the point
        // (130, 70) becomes (30, 20).
        const POINT local{point.x - bounds_.left, point.y - bounds_.top};
        for (auto it = children_->raw().rbegin(); it != children_->raw().rend() && !found; ++it)
            if ((*it)->isActive()) {
                activeChild = true;
                found = (*it)->hitTest(local);
            }
    }
    // A negative state means Alt is down. A child that was hit is then returned even from a
    // selected group, past the selectsHandlesFirst choice below.
    if (GetKeyState(VK_MENU) < 0) {
        if (found)
            return found;
        return (!hasChildren || isSelected() || !activeChild) ? Icon::hitTest(point) : nullptr;
    }
    if (found) {
        KrSlateCore* core = getSlateCore();
        // A selected group may claim a hit on its child, so that its own handles win over what
        // lies beneath them.
        return isSelected() && core && core->selectsHandlesFirst() ? this : found;
    }
    // The gaps between the children of an unselected group count as a miss, so icons behind it can
    // be reached. The capability bit turns this off, and a group with no active child is hit as a
    // plain icon.
    if (hasChildren && !isSelected() && activeChild && !(getCapabilities() & IconGroupHitBetweenChildren))
        return nullptr;
    return Icon::hitTest(point);
}

void IconGroup::draw(TDC& dc, const RECT* update, int flag)
{
    if (drawEnabled() == 0 || !children_)
        return;
    SpaceTranslator own(dc, this, false);
    // The update rectangle must be in the same space as the child bounds it is compared with. With
    // no update rectangle, every visible child is drawn.
    const RECT shifted = update ? offset(*update, -bounds_.left, -bounds_.top) : RECT{};
    for (Icon* child : *children_) {
        if (!child->isVisible())
            continue;
        RECT childBounds;
        child->getBounds(childBounds);
        if (!update || intersects(childBounds, shifted))
            child->draw(dc, update ? &shifted : nullptr, flag);
    }
}

void IconGroup::drawContents(Gdiplus::Graphics& graphics, int, int value)
{
    using namespace Gdiplus;
    if (drawEnabled() == 0 || !children_)
        return;
    const GraphicsContainer group = graphics.BeginContainer();
    graphics.SetSmoothingMode(SmoothingModeHighQuality);
    float sx = 1, sy = 1;
    getScale(sx, sy);
    // Appended transforms apply in call order, so scaling comes before the move to the origin:
    // with scale 2 and origin 10, a child's x of 5 lands at 5 * 2 + 10 = 20. Swapping the two
    // would scale the origin as well.
    if (sx != 1.0f || sy != 1.0f)
        graphics.ScaleTransform(sx, sy, MatrixOrderAppend);
    POINT origin;
    getOrigin(origin);
    graphics.TranslateTransform(REAL(origin.x), REAL(origin.y), MatrixOrderAppend);
    for (Icon* child : *children_) {
        if (!child->isVisible())
            continue;
        KrSlateCore* core = getSlateCore();
        const std::int16_t angle = child->getRotation();
        GraphicsContainer turned = 0;
        if (angle != 0) {
            // A container of its own keeps the turn from carrying over to the next child.
            turned = graphics.BeginContainer();
            POINT childOrigin, centre;
            child->getOrigin(childOrigin);
            child->getCentreOffset(centre);
            const REAL cx = REAL(childOrigin.x + centre.x), cy = REAL(childOrigin.y + centre.y);
            // Moving the centre to zero, turning and moving back rotates the child about its
            // centre. An angle of 900 is 90 degrees.
            graphics.TranslateTransform(-cx, -cy, MatrixOrderAppend);
            graphics.RotateTransform(REAL(angle) * 0.1f, MatrixOrderAppend);
            graphics.TranslateTransform(cx, cy, MatrixOrderAppend);
            // Beginning a container resets the rendering quality to its defaults, so smoothing is
            // set again.
            graphics.SetSmoothingMode(SmoothingModeHighQuality);
        }
        // The clip test comes after the transforms, because the child's cover is given in the
        // space set up here. Without a core the child is drawn untested.
        if (!core || core->contentsMeetClip(graphics, *child))
            child->drawContents(graphics, 0, value);
        if (angle != 0)
            graphics.EndContainer(turned);
    }
    graphics.EndContainer(group);
}

bool IconGroup::setSelected(bool selected)
{
    // Direct children give up their selection before the group takes it, so that a move of the
    // selection does not shift them twice. It goes through the selection manager, which keeps its
    // own record in step.
    if (selected && children_ && getSlateCore())
        for (Icon* child : *children_)
            if (child->isSelected())
                getSlateCore()->selection().select(child, false);
    return Icon::setSelected(selected);
}

Icon* IconGroup::selectIfInside(const RECT& rect)
{
    // If the group itself is taken, its children are not asked.
    if ((getCapabilities() & (IconClicks | IconDoubleClicks | IconHasMenu | IconSelectable)) && Icon::selectIfInside(rect))
        return this;
    if (!children_)
        return nullptr;
    if (!intersects(rect, bounds_))
        return nullptr;
    const RECT local = offset(rect, -bounds_.left, -bounds_.top);
    Icon* last = nullptr;
    // Every child is offered the band, but only the last one taken is answered.
    for (Icon* child : *children_)
        if (Icon* selected = child->selectIfInside(local))
            last = selected;
    return last;
}

void IconGroup::setActive(bool active)
{
    // Only activation is handed down. Deactivating leaves the children's flags as they are, and
    // hitTest stops at the inactive group anyway.
    if (children_ && active && childrenStartActive())
        for (Icon* child : *children_)
            child->setActive(true);
    Icon::setActive(active);
}

void IconGroup::setSelectable(bool selectable)
{
    if (children_ && childrenSelectable())
        for (Icon* child : *children_)
            child->setSelectable(selectable);
    Icon::setSelectable(selectable);
}

bool IconGroup::childrenSelectable() { return true; }

void IconGroup::forgetLinks()
{
    Icon::forgetLinks();
    if (children_) {
        // Ownership must be dropped before the reset, or destroying the list would delete the
        // children.
        children_->setOwns(false);
        children_.reset();
    }
}

void IconGroup::dump(std::ostream& out, int level)
{
    Icon::dump(out, level);
    if (children_)
        for (Icon* child : *children_)
            child->dump(out, level + 1);
}

void IconGroup::addChild(Icon* child, bool select, int index)
{
    if (!child)
        return;
    if (!children_)
        children_ = std::make_unique<OwnedPtrVector<Icon>>(true);
    KrSlateCore* core = getSlateCore();
    const bool selecting = select && child->isActive() && core;
    // The old selection is hidden and cleared before the list changes; the child is selected only
    // once its owner and the group's bounds are settled.
    if (selecting) {
        core->showSelection(false);
        core->selection().clear(nullptr);
    }
    if (index < 0)
        children_->push_back(child);
    else
        children_->insert(std::size_t(index), child);
    child->setOwner(this);
    fitToChildren();
    if (selecting) {
        core->selection().select(child, true);
        core->showSelection(true);
    }
    // To add many children with a single sort, call holdSort(true), add them, then call
    // holdSort(false).
    if (holdCount_ == 0 && sortOnRelease_)
        sortChildren();
    // Invalidated only: the next paint shows it, however many children come meanwhile.
    child->redraw();
}

void IconGroup::deleteChild(Icon* child)
{
    const std::size_t count = children_ ? children_->size() : 0;
    if (Subject* subject = child->getSubject())
        removeElement(subject);
    else
        removeChild(child);
    // Only the count is compared, since the child may already be deleted here. A child with a
    // subject stays if removeElement is not overridden, and the message appears.
    if ((children_ ? children_->size() : 0) == count)
        if (KrSlateCore* core = getSlateCore())
            core->messageBox(gbText(u8"不分离").c_str(), nullptr, MB_OK);
    fitToChildren();
}

void IconGroup::removeChild(Icon* child)
{
    redraw();
    if (KrSlateCore* core = getSlateCore())
        core->selection().select(child, false);
    // The list owns its children, so the child must be out of it before the delete, or it would be
    // deleted twice.
    if (!releaseChild(child))
        return;
    child->detached();
    delete child;
}

bool IconGroup::releaseChild(Icon* child)
{
    return children_ && children_->remove(child);
}

void IconGroup::deleteChildren()
{
    children_.reset();
}

// Answers true only if the bounds changed, and then refits the owner too, so a change climbs until
// a group stays the same or does not fit its children.
bool IconGroup::fitToChildren()
{
    if (!fitsChildren() || !children_ || children_->empty())
        return false;
    RECT u;
    (*children_)[0]->getBounds(u);
    for (std::size_t i = 1; i < children_->size(); ++i) {
        RECT r;
        (*children_)[i]->getBounds(r);
        u = {std::min(u.left, r.left), std::min(u.top, r.top), std::max(u.right, r.right), std::max(u.bottom, r.bottom)};
    }
    // The union is in child coordinates and bounds_ in the owner's: {0, 0, 40, 30} in a group at
    // (100, 50) gives {100, 50, 140, 80}.
    u = offset(u, bounds_.left, bounds_.top);
    if (u == bounds_)
        return false;
    // Redrawn before and after the change, so both the old and the new area are repainted.
    redraw();
    bounds_ = u;
    redraw();
    if (IconGroup* owner = getOwner())
        owner->fitToChildren();
    return true;
}

bool IconGroup::fitsChildren()
{
    return false;
}

void IconGroup::removeElement(Subject*) {}

// Adds up the origins to the outermost group: (10, 20) inside an owner at (100, 50) gives (110,
// 70). Scales are not applied.
void IconGroup::getAbsoluteOrigin(POINT& origin)
{
    origin = {bounds_.left, bounds_.top};
    if (IconGroup* owner = getOwner()) {
        POINT above;
        owner->getAbsoluteOrigin(above);
        origin = {origin.x + above.x, origin.y + above.y};
    }
}

void IconGroup::getScale(float& sx, float& sy)
{
    sx = 1.0f;
    sy = 1.0f;
}

// Scales multiply up the owners: 2 inside 1.5 gives 3.
void IconGroup::getAbsoluteScale(float& sx, float& sy)
{
    getScale(sx, sy);
    if (IconGroup* owner = getOwner()) {
        float ox = 1, oy = 1;
        owner->getAbsoluteScale(ox, oy);
        sx *= ox;
        sy *= oy;
    }
}

void IconGroup::setSortOnRelease(bool sort)
{
    sortOnRelease_ = sort;
}

// Holds nest, and sorting waits until the last one is released. The count stops at both ends
// instead of wrapping; a release without a hold still sorts if the flag is set.
void IconGroup::holdSort(bool hold)
{
    if (hold) {
        if (holdCount_ < UINT16_MAX)
            ++holdCount_;
    } else if (holdCount_ > 0) {
        --holdCount_;
    }
    if (holdCount_ == 0 && sortOnRelease_)
        sortChildren();
}

void IconGroup::setChildrenSlateCore(KrSlateCore* core)
{
    if (!children_)
        return;
    for (Icon* child : *children_)
        if (auto* group = dynamic_cast<IconGroup*>(child))
            group->setSlateCoreDeep(core);
        else
            child->setSlateCore(core);
}

void IconGroup::setSlateCoreDeep(KrSlateCore* core)
{
    setSlateCore(core);
    setChildrenSlateCore(core);
}

bool IconGroup::childrenStartActive()
{
    return true;
}
