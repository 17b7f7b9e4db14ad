/*
 * Gives the items on a slate their default behaviour: bounds, hit testing, handles, selection
 * marks, moving, links and streaming. Capability bits, which subclasses can override, decide which
 * handles exist, which directions a move may take and what a click starts. In a drag, onClick
 * selects the icon and names the kind of drag, drawDragFeedback draws the frames and finally
 * applies the move, and moveBy changes the bounds. activeHandle chooses between shifting (0) and
 * reshaping (1 to 8), so operations that must only place or size an icon set it to 0 for a while.
 * Moves and resizes call redraw before and after, so that both the old and the new area are
 * repainted.
 */
#include "slate/icons/Icon.h"

#include "framework/ObjectFactory.h"
#include "framework/observers/Subject.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "platform/gdi/Dc.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/Cursor.h"
#include "platform/win32/Messages.h"
#include "platform/win32/SysColors.h"
#include "slate/core/KrSlateCore.h"
#include "slate/core/SelectionBehaviour.h"
#include "slate/core/SlateGlobals.h"
#include "slate/core/SpaceTranslator.h"
#include "slate/core/WindowServices.h"
#include "slate/icons/IconGroup.h"
#include "slate/menus/KrMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <limits>
#include <typeinfo>
#include <utility>

TAVU_REGISTER_CLASS(Icon)

namespace {

// A plain & with this mask asks for either direction; comparing the result with the whole mask, as
// getHandleRects does, asks for both.
constexpr UINT movesBothWays = IconMovesHorizontally | IconMovesVertically;

// Right and bottom are excluded, so adjoining rectangles never both claim a point and an empty
// rectangle contains none. hitHandle relies on the latter for handles that getHandleRects has
// zeroed.
bool contains(const RECT& r, const POINT& p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

RECT grown(const RECT& r, LONG dx, LONG dy)
{
    return {r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
}

// One drawing context for icon operations that need one while the slate has no window.
TDC& contextOf(KrSlateCore* core)
{
    if (core && core->services())
        if (TDC* dc = core->services()->getDC())
            return *dc;
    // Built on the first call that needs it and shared by later ones, so callers must restore what
    // they select into it.
    static TMemoryDC fallback;
    return fallback;
}

LONG clampedLong(double v)
{
    // Converting an out-of-range double to LONG is undefined, so the value is limited first.
    return LONG(std::clamp(v, double(std::numeric_limits<LONG>::min()), double(std::numeric_limits<LONG>::max())));
}

// The run-time class of an object, without namespaces' decoration.
std::string runtimeClassName(const Icon& icon)
{
    const char* mangled = typeid(icon).name();
    int status = 0;
    // The result is allocated with malloc and so goes to free, not delete. On failure it is null:
    // the mangled name is used and free does nothing.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}

// Keeps a program-wide nesting depth while the mutual link calls run.
class LinkDepth {
public:
    explicit LinkDepth(int& depth)
        : depth_(depth)
    {
        ++depth_;
    }
    ~LinkDepth() { --depth_; }
    LinkDepth(const LinkDepth&) = delete;
    LinkDepth& operator=(const LinkDepth&) = delete;

private:
    int& depth_;
};

// Program-wide rather than per icon, because the two halves of a link run on different objects.
// Linking and unlinking count separately.
int linkDepth = 0;
int unlinkDepth = 0;

} // namespace

SIZE handleSize(TDC& dc)
{
    // A twelfth of an inch in device pixels, 8 at 96 dpi. Both corners are converted to logical
    // units and subtracted, so the context's origin offset cancels out and only the scale remains.
    POINT corners[2] = {{0, 0}, {dc.GetDeviceCaps(LOGPIXELSX) / 12, dc.GetDeviceCaps(LOGPIXELSY) / 12}};
    dc.DPtoLP(corners, 2);
    return {corners[1].x - corners[0].x, corners[1].y - corners[0].y};
}

bool compareSortKeys(Icon* a, Icon* b)
{
    return a->getSortKey() < b->getSortKey();
}

void draw3dFrame(TDC& dc, const RECT& r, int style)
{
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    // A style that is neither raised nor sunken keeps both colours at 0 and gets a plain black
    // frame.
    COLORREF topLeft = 0, bottomRight = 0;
    if (style == FrameRaised) {
        topLeft = white;
        bottomRight = shadow;
    } else if (style == FrameSunken) {
        topLeft = shadow;
        bottomRight = white;
    }
    HPEN light = CreatePen(PS_SOLID, 1, topLeft);
    HPEN dark = CreatePen(PS_SOLID, 1, bottomRight);
    HGDIOBJ old = dc.SelectObject(light);
    // The first pen goes up the left side and along the top; the second continues from the point
    // where it stopped, so the strokes must keep this order. The edges lie one pixel inside right
    // and bottom, which a RECT excludes.
    dc.MoveTo(r.left, r.bottom - 1);
    dc.LineTo(r.left, r.top);
    dc.LineTo(r.right - 1, r.top);
    dc.SelectObject(dark);
    dc.LineTo(r.right - 1, r.bottom - 1);
    dc.LineTo(r.left, r.bottom - 1);
    // The old pen goes back first, because GDI does not delete a pen that is still selected.
    dc.SelectObject(old);
    DeleteObject(light);
    DeleteObject(dark);
}

// Records the owner but does not enter the icon into the group's list of children.
Icon::Icon(KrSlateCore* core, const RECT& bounds, IconGroup* owner)
    : bounds_(bounds)
    , slateCore_(core)
    , active_(owner ? owner->childrenStartActive() : true)
    , owner_(owner)
{
}

Icon::Icon(ObjInputStream& in)
    : Pobject(in)
{
}

// The order must match read. Selection, visibility, activity, links and the core are not stored;
// read resets the first three.
void Icon::write(ObjOutputStream& out)
{
    out << bounds_.left << bounds_.top << bounds_.right << bounds_.bottom << streamWord_;
    writeObjectRef(out, owner_);
}

Pobject* Icon::read(ObjInputStream& in)
{
    selected_ = false;
    visible_ = true;
    active_ = true;
    owner_ = nullptr;
    in >> bounds_.left >> bounds_.top >> bounds_.right >> bounds_.bottom >> streamWord_;
    in.check();
    owner_ = in.readRef<IconGroup>();
    // Only a group that lists the icon owns it; a group read later claims its children
    // itself.
    if (owner_ && !(owner_->children() && owner_->children()->contains(this)))
        owner_ = nullptr;
    return this;
}

Icon::~Icon()
{
    // The selection and the core drop the icon first, so that neither keeps a pointer to it once
    // it is gone.
    if (slateCore_) {
        slateCore_->selection().select(this, false);
        slateCore_->selection().forget(this);
        slateCore_->forgetIcon(this);
    }
    if (links_) {
        // The list is moved out and reset before the partners are edited, so an icon linked to
        // itself finds no list and is skipped. Each pass erases one entry: a partner linked twice
        // appears twice in others and loses both of its entries.
        const std::vector<Icon*> others = std::move(*links_);
        links_.reset();
        for (Icon* other : others)
            if (other->links_) {
                auto& theirs = *other->links_;
                auto it = std::find(theirs.begin(), theirs.end(), this);
                if (it != theirs.end())
                    theirs.erase(it);
            }
    }
    forgetIconGlobally(this);
}

const std::vector<Icon*>& Icon::links() const
{
    // A shared empty list lets callers iterate without a null test. A reference to a real list
    // lasts only until forgetLinks or the destructor frees it.
    static const std::vector<Icon*> none;
    return links_ ? *links_ : none;
}

int Icon::buildContextMenu(HMENU)
{
    return 0;
}

int Icon::prepareContextMenu(KrMenu* menu)
{
    if (!menu)
        return 0;
    // The context must be selected before the menu is built, and under the same name with which
    // onMenuCommand looks up the chosen entry.
    menu->contextManager()->selectContext("_default");
    return buildContextMenu(menu->getHandle());
}

void Icon::reshapeByHandle(RECT& r, int handle, int dx, int dy)
{
    bool left = false, top = false, right = false, bottom = false;
    // Numbers 1 to 4 are the top left, top right, bottom left and bottom right corners, 5 to 8 the
    // top, bottom, left and right edges. getHandleRects fills its array in the same order, one
    // lower, so the two must change together.
    switch (handle) {
    case 1: left = top = true; break;
    case 2: right = top = true; break;
    case 3: left = bottom = true; break;
    case 4: right = bottom = true; break;
    case 5: top = true; break;
    case 6: bottom = true; break;
    case 7: left = true; break;
    case 8: right = true; break;
    default: break;
    }
    auto ratioOf = [](const RECT& rect) {
        // A zero height is replaced by a tiny one to avoid dividing by zero.
        const double h = rect.bottom - rect.top;
        return std::fabs(double(rect.right - rect.left) / (h == 0 ? 0.0001 : h));
    };
    // Taken before the edges move, because this is the ratio that a corner drag has to keep.
    const double r0 = ratioOf(r);
    if (left)
        r.left += dx;
    if (right)
        r.right += dx;
    if (top)
        r.top += dy;
    if (bottom)
        r.bottom += dy;
    // Corner drags keep the proportions by enlarging whichever side lags behind. A 200 by 100 icon
    // (ratio 2) dragged by 20, 50 becomes 220 by 150, ratio about 1.47, so the width is raised to
    // 150 * 2 = 300. Dragged by 100, 10 it becomes 300 by 110, and the height is raised to 150.
    if (handle >= 1 && handle <= 4) {
        const double w = double(r.right) - r.left;
        const double h = double(r.bottom) - r.top;
        const double r1 = ratioOf(r);
        // The signs keep a side on the side to which it was dragged, even past the opposite edge;
        // the swaps at the end then put the edges back in order.
        const double signW = r.right > r.left ? 1 : -1;
        const double signH = r.bottom > r.top ? 1 : -1;
        double newW = w, newH = h;
        if (r0 > r1)
            newW = std::trunc(signW * std::fabs(h) * r0);
        else
            newH = std::trunc(signH * std::fabs(w) / (r0 == 0 ? 0.0001 : r0));
        // Measured from the opposite edge, so the corner facing the dragged one stays where it is.
        if (left)
            r.left = clampedLong(r.right - newW);
        if (top)
            r.top = clampedLong(r.bottom - newH);
        if (right)
            r.right = clampedLong(r.left + newW);
        if (bottom)
            r.bottom = clampedLong(r.top + newH);
    }
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
}

void Icon::getOrigin(POINT& origin)
{
    origin = {bounds_.left, bounds_.top};
}

void Icon::getCentreOffset(POINT& offset)
{
    // Relative to the icon's own top left corner, not a position on the slate.
    offset = {(bounds_.right - bounds_.left) / 2, (bounds_.bottom - bounds_.top) / 2};
}

void Icon::getSize(SIZE& size)
{
    size = {bounds_.right - bounds_.left, bounds_.bottom - bounds_.top};
}

void Icon::aboutToBeDeleted() {}

int Icon::onDoubleClick(KrSlateCore* core)
{
    return doubleClickAction(core);
}

void Icon::detached() {}

int Icon::doubleClickAction(KrSlateCore*)
{
    return 0;
}

int Icon::getEffectiveOpacity()
{
    const int ownerOpacity = owner_ ? owner_->getEffectiveOpacity() : 255;
    // Opacities multiply up the chain of owners, with 255 as fully opaque: 128 inside a group of
    // 128 gives 128 * 128 / 255 = 64.
    return getOpacity() * ownerOpacity / 255;
}

int Icon::getOpacity()
{
    return 255;
}

void Icon::getBounds(RECT& rect)
{
    rect = bounds_;
}

std::string Icon::getTypeName()
{
    return getClassName();
}

std::int16_t Icon::getRotation()
{
    return 0;
}

void Icon::getDescription(std::string& out)
{
    out.clear();
    if (Subject* subject = getSubject())
        subject->description(out);
}

int Icon::getSortKey()
{
    return 0;
}

void Icon::sortChildren() {}

void Icon::getFrameRect(RECT& rect)
{
    rect = bounds_;
}

int Icon::onCommand(KrSlateCore*, int)
{
    return IconUnchanged;
}

int Icon::onMenuCommand(KrSlateCore* core, KrMenu* menu)
{
    // Without a menu the command handler gets -1.
    if (!menu)
        return onCommand(core, -1);
    KrMenuContextMgr* context = menu->contextManager();
    // A plain popup menu with fixed ids has no entries in the context: its id is the command.
    const int key = context->keyForLast("_default");
    return onCommand(core, key != -1 ? key : context->getLastId());
}

void Icon::contextMenuPrepared() {}

int Icon::getLinkCount()
{
    return links_ ? int(links_->size()) : 0;
}

Subject* Icon::getSubject()
{
    return nullptr;
}

void Icon::afterPaste() {}

void Icon::drawSelection(TDC& dc)
{
    const UINT caps = getCapabilities();
    if (!(caps & IconSelectable))
        return;
    // An icon with neither handles nor a direction to move in gets just a white outline and no
    // focus frame.
    if (!(caps & (IconHasHandles | movesBothWays))) {
        HGDIOBJ oldPen = dc.SelectStockObject(WHITE_PEN);
        HGDIOBJ oldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
        dc.Rectangle(bounds_);
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
        return;
    }
    const int w = dc.GetDeviceCaps(LOGPIXELSX) / 12;
    const int h = dc.GetDeviceCaps(LOGPIXELSY) / 12;
    const int half = w / 2;
    RECT frame;
    getFrameRect(frame);
    if (slateCore_)
        slateCore_->drawFocusRect(dc, grown(frame, half, half), half);
    if (!(caps & IconHasHandles))
        return;
    RECT handles[8];
    getHandleRects(dc, handles);
    HGDIOBJ oldPen = dc.SelectStockObject(BLACK_PEN);
    HGDIOBJ oldBrush = dc.SelectStockObject(WHITE_BRUSH);
    // Handles that the icon does not offer come back as empty rectangles and are skipped.
    for (const RECT& r : handles)
        if (r.right > r.left && r.bottom > r.top)
            dc.Rectangle(r);
    if (activeHandle >= 1 && activeHandle <= 8) {
        const RECT& r = handles[activeHandle - 1];
        // Width 0 gives a one-pixel pen under any mapping, so each arm of the cross is drawn as
        // two neighbouring lines.
        HPEN grey = CreatePen(PS_SOLID, 0, 0x7F7F7F);
        dc.SelectObject(grey);
        const LONG l = r.left, t = r.top;
        for (LONG x : {l + w / 2, l + w / 2 - 1}) {
            dc.MoveTo(x, t + 1);
            dc.LineTo(x, t + h - 1);
        }
        for (LONG y : {t + h / 2, t + h / 2 - 1}) {
            dc.MoveTo(l + 1, y);
            dc.LineTo(l + w - 1, y);
        }
        // The grey pen must leave the context before it is deleted.
        dc.SelectObject(oldPen);
        DeleteObject(grey);
    }
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

Icon* Icon::hitTest(const POINT& point)
{
    const UINT caps = getCapabilities();
    if (!isActive() || caps == 0)
        return nullptr;
    RECT r;
    getBounds(r);
    // Outside handles lie beyond the bounds, so without this a press on one would miss the icon.
    // With handles of 8, bounds from 100 to 200 respond from 92 up to 207.
    if (selected_ && (caps & movesBothWays) && (caps & IconHandlesOutside) && slateCore_ && slateCore_->services())
        if (TDC* dc = slateCore_->services()->getDC()) {
            const SIZE hs = handleSize(*dc);
            r = grown(r, hs.cx, hs.cy);
        }
    if (!SelectionBehaviour::accepts(this))
        return nullptr;
    return contains(r, point) ? this : nullptr;
}

int Icon::hitHandle(TDC& dc, POINT point)
{
    if (!isActive() || !(getCapabilities() & IconHasHandles))
        return 0;
    RECT handles[8];
    getHandleRects(dc, handles);
    // The result is the handle's number, from 1, as reshapeByHandle expects; 0 means none. Where
    // the handles of a tiny icon overlap, the lowest number wins.
    for (int i = 0; i < 8; ++i)
        if (contains(handles[i], point))
            return i + 1;
    return 0;
}

bool Icon::isVisible()
{
    return visible_;
}

bool Icon::isActive()
{
    return visible_ && active_;
}

void Icon::setSelectable(bool selectable) { selectable_ = selectable; }

bool Icon::isSelectable() { return isActive() && selectable_; }

int Icon::onClick(TDC&, const POINT&, UINT keys)
{
    // Clicking an icon that is already selected leaves the selection alone, so several selected
    // icons stay selected when a drag starts on one of them. With Ctrl the icon is added;
    // otherwise it replaces the selection.
    if (slateCore_ && !selected_) {
        if (keys & MK_CONTROL)
            slateCore_->selection().select(this, true);
        else
            selectOnly(true);
    }
    const UINT caps = getCapabilities();
    // Dragging out takes precedence over moving when an icon allows both.
    if (caps & IconDragsOut)
        return DragOut;
    if (caps & movesBothWays)
        return DragMove;
    return int(caps & IconSelectable);
}

int Icon::onMouseUp(TDC&, const POINT&, UINT)
{
    return 0;
}

void Icon::link(Icon* other)
{
    // The depth limit ends the mutual calls: a.link(b) stores b at depth 1, b.link(a) stores a at
    // depth 2, and the third call returns here. Linking the same pair again adds a second entry on
    // both sides.
    if (!other || linkDepth >= 2)
        return;
    LinkDepth depth(linkDepth);
    if (!links_)
        links_ = std::make_unique<std::vector<Icon*>>();
    links_->push_back(other);
    other->link(this);
}

int Icon::drawDragFeedback(TDC& dc, const POINT&, UINT, int oldDx, int oldDy, int newDx, int newDy, int flags)
{
    if (!slateCore_ || slateCore_->mouseState() == MouseIdle)
        return 0;
    // Old and new offsets are constrained alike, so the frame to erase falls exactly where it was
    // drawn.
    constrainMove(oldDx, oldDy);
    constrainMove(newDx, newDy);
    auto frameAt = [&](int dx, int dy) {
        RECT r;
        getBounds(r);
        if (activeHandle != 0)
            reshapeByHandle(r, activeHandle, dx, dy);
        else
            r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
        slateCore_->drawFocusRect(dc, r, 1);
    };
    // Erasing draws the same frame again at the old offset, so the caller must pass the offsets of
    // the last drawn frame. It has to come before the move is applied, since that changes the
    // bounds from which the frame is computed.
    if (flags & FeedbackEraseOld)
        frameAt(oldDx, oldDy);
    if (flags & FeedbackDrawNew)
        frameAt(newDx, newDy);
    if (flags & FeedbackApply)
        applyMove(dc, newDx, newDy);
    return 0;
}

void Icon::onMouseMove(const POINT&) {}

void Icon::constrainMove(int& dx, int& dy)
{
    const UINT caps = getCapabilities();
    if (!(caps & IconMovesHorizontally))
        dx = 0;
    if (!(caps & IconMovesVertically))
        dy = 0;
}

std::string Icon::getClassName()
{
    return "Icon";
}

bool Icon::isSame(Icon* other)
{
    return other == this;
}

int Icon::isBefore(Icon* other)
{
    RECT theirs;
    other->getBounds(theirs);
    // Orders by left edge, then by top. The answer is -1 for before and 0 for everything else;
    // there is no +1 for after.
    if (bounds_.left != theirs.left)
        return bounds_.left < theirs.left ? -1 : 0;
    return bounds_.top < theirs.top ? -1 : 0;
}

void Icon::draw(TDC&, const RECT*, int) {}

void Icon::drawContents(Gdiplus::Graphics&, int, int) {}

bool Icon::getContentsCover(RECT&) { return false; }

void Icon::redraw()
{
    if (!slateCore_ || !slateCore_->services())
        return;
    RECT r = bounds_;
    extendInvalidRect(r);
    TDC* dc = slateCore_->services()->getDC();
    // The handles of a selected icon can lie outside its bounds, so their size is added to the
    // repainted area.
    if (selected_ && dc) {
        const SIZE hs = handleSize(*dc);
        r = grown(r, hs.cx, hs.cy);
    }
    if (owner_ && dc) {
        // An owned icon's bounds are relative to its group. The translator is a named object so
        // that it lives through the invalidation; a temporary would be gone before it.
        SpaceTranslator toOwner(*dc, owner_, true);
        slateCore_->invalidateArea(r, true);
        return;
    }
    slateCore_->invalidateArea(r, true);
}

void Icon::extendInvalidRect(RECT&) {}

int Icon::onRightClick(TDC&, const POINT&, UINT)
{
    return (getCapabilities() & IconHasMenu) ? 7 : 0;
}

void Icon::moveTo(TDC& dc, int x, int y, bool notify, bool)
{
    moveBy(dc, x - bounds_.left, y - bounds_.top, notify, true);
}

void Icon::moveBy(TDC&, int dx, int dy, bool notify, bool snap)
{
    if (dx == 0 && dy == 0)
        return;
    // Marks the old area while the bounds still describe it.
    redraw();
    if (activeHandle != 0) {
        // Reshaping is not snapped to the grid.
        reshapeByHandle(bounds_, activeHandle, dx, dy);
    } else {
        POINT topLeft{bounds_.left + dx, bounds_.top + dy};
        if (notify && snap && slateCore_) {
            // The grid belongs to the slate, so the position is converted to slate coordinates,
            // snapped and converted back. With a group origin of 5, a left edge moved to 16 lies
            // at 21 on the slate; if that snaps to 20, the edge becomes 15.
            POINT ownerOrigin{0, 0};
            if (owner_)
                owner_->getAbsoluteOrigin(ownerOrigin);
            POINT onSlate{topLeft.x + ownerOrigin.x, topLeft.y + ownerOrigin.y};
            slateCore_->snapToGrid(onSlate);
            topLeft = {onSlate.x - ownerOrigin.x, onSlate.y - ownerOrigin.y};
        }
        // Snapping may have changed the distance, so it is recomputed, and geometryChanged is told
        // how far the icon really moved.
        dx = topLeft.x - bounds_.left;
        dy = topLeft.y - bounds_.top;
        bounds_ = {bounds_.left + dx, bounds_.top + dy, bounds_.right + dx, bounds_.bottom + dy};
    }
    // Runs once the bounds are final. Without notify neither the icon's own hook nor the group's
    // refit takes place.
    if (notify) {
        geometryChanged(activeHandle, dx, dy);
        if (owner_)
            owner_->fitToChildren();
    }
    redraw();
}

void Icon::applyMove(TDC& dc, int dx, int dy) { moveBy(dc, dx, dy, true, true); }

void Icon::geometryChanged(int, int, int) {}

bool Icon::setSelected(bool selected)
{
    // Changes just the flag and returns its former value; nothing is redrawn here and the core's
    // selection is not told.
    return std::exchange(selected_, selected);
}

Icon* Icon::selectIfInside(const RECT& rect)
{
    if (bounds_.left >= bounds_.right || bounds_.top >= bounds_.bottom)
        return nullptr;
    // The union of both rectangles equals rect exactly when the icon lies wholly inside it. Bounds
    // from 20 to 120 against a rect from 0 to 100 give a union up to 120, so the icon is not
    // selected.
    const RECT joined{std::min(bounds_.left, rect.left), std::min(bounds_.top, rect.top), std::max(bounds_.right, rect.right),
                      std::max(bounds_.bottom, rect.bottom)};
    if (!(joined == rect) || !slateCore_)
        return nullptr;
    slateCore_->selection().select(this, true);
    return this;
}

void Icon::selectOnly(bool selected)
{
    if (!slateCore_)
        return;
    IconManager& selection = slateCore_->selection();
    // Clearing and selecting are bracketed as one update. Passing false clears the selection and
    // selects nothing.
    selection.beginUpdate();
    selection.clear(nullptr);
    selection.select(this, selected);
    selection.endUpdate();
}

UINT Icon::getCapabilities()
{
    return 0xF69;
}

void Icon::setCursorForHandle(const POINT& point)
{
    if (!slateCore_)
        return;
    const UINT caps = getCapabilities();
    // Handle cursors apply when the icon is selected or shows its handles regardless. Between the
    // handles hitHandle gives 0, the same value that a movable icon without handles passes below.
    if ((caps & IconHasHandles) && (selected_ || (caps & IconHandlesWhenUnselected)))
        slateCore_->setCursorForHandle(hitHandle(contextOf(slateCore_), point), this);
    else if (caps & movesBothWays)
        slateCore_->setCursorForHandle(0, this);
    else
        slateCore_->setSystemCursor(IDC_ARROW);
}

void Icon::setSlateCore(KrSlateCore* core)
{
    slateCore_ = core;
}

IconGroup* Icon::getOwner()
{
    return owner_;
}

void Icon::setOwner(IconGroup* owner)
{
    owner_ = owner;
    // Joining a group takes over the group's core; leaving one keeps the present core.
    if (owner)
        slateCore_ = owner->getSlateCore();
}

void Icon::resize(int width, int height, bool notify)
{
    redraw();
    // With a handle active, any moveBy reached through fitToChildren would reshape instead of
    // shift, so it is set to 0 until the group has refitted.
    const std::int32_t handle = std::exchange(activeHandle, 0);
    bounds_.right = bounds_.left + width;
    bounds_.bottom = bounds_.top + height;
    if (owner_)
        owner_->fitToChildren();
    activeHandle = handle;
    // Here the hook receives the new width and height, whereas moveBy passes distances.
    if (notify)
        geometryChanged(0, width, height);
    if (slateCore_)
        slateCore_->updateWindow();
    redraw();
}

void Icon::placeAt(int x, int y, bool notify)
{
    // Set to 0 so that the move shifts the icon even while a handle is active.
    const std::int32_t handle = std::exchange(activeHandle, 0);
    moveTo(contextOf(slateCore_), x, y, notify, false);
    activeHandle = handle;
}

void Icon::setVisible(bool visible)
{
    visible_ = visible;
    // Hiding needs the repaint as much as showing does, or the icon's image would remain.
    redraw();
}

void Icon::setActive(bool active)
{
    active_ = active;
}

std::uint16_t Icon::setDrawEnabled(std::uint16_t enabled)
{
    return std::exchange(drawEnabled_, enabled);
}

void Icon::unlink(Icon* other)
{
    // Mirrors link: the second call removes the entry on the other side and the third stops here.
    // One call removes one entry per side, so a pair linked twice needs two calls.
    if (!other || unlinkDepth >= 2)
        return;
    LinkDepth depth(unlinkDepth);
    if (links_) {
        auto it = std::find(links_->begin(), links_->end(), other);
        if (it != links_->end())
            links_->erase(it);
    }
    other->unlink(this);
}

void Icon::forgetLinks()
{
    // Drops just this side. The partners keep their entries, and the destructor, which works from
    // this list, will not reach them afterwards.
    links_.reset();
}

void Icon::dump(std::ostream& out, int level)
{
    std::string indent;
    indentString(indent, level);
    auto line = [&](const char8_t* label, auto&&... values) {
        out << indent << gbText(label);
        (out << ... << values);
        out << '\n';
        // Flushed line by line, so what was written so far is out even if a later value fails.
        out.flush();
    };
    line(u8"图标类名称：", runtimeClassName(*this));
    line(u8"位置：", bounds_.left, ", ", bounds_.top, " - ", bounds_.right, ", ", bounds_.bottom);
    line(u8"活动性：", active_);
    line(u8"可见性：", visible_);
    line(u8"已选择：", selected_);
}

void Icon::indentString(std::string& out, int level)
{
    // Two spaces per level; zero and negative levels give no indent.
    out.assign(level > 0 ? std::size_t(level) * 2 : 0, ' ');
}

void Icon::getHandleRects(TDC& dc, RECT rects[8])
{
    const SIZE hs = handleSize(dc);
    LONG w = hs.cx, h = hs.cy;
    RECT f;
    getFrameRect(f);
    const LONG fw = f.right - f.left, fh = f.bottom - f.top;
    // Handles shrink to a third of a small frame so that three fit side by side: a frame 15 wide
    // with handles of 8 gets 5. The minimum of 1 keeps them from vanishing in a very narrow frame.
    if (fw < 3 * w)
        w = std::max<LONG>(fw / 3, 1);
    if (fh < 3 * h)
        h = std::max<LONG>(fh / 3, 1);
    const LONG mx = f.left + fw / 2 - w / 2;
    const LONG my = f.top + fh / 2 - h / 2;
    const UINT caps = getCapabilities();
    POINT corners[8];
    if (caps & IconHandlesOutside) {
        const POINT outside[8] = {{f.left - w, f.top - h}, {f.right, f.top - h}, {f.left - w, f.bottom}, {f.right, f.bottom},
                                  {mx, f.top - h},         {mx, f.bottom},     {f.left - w, my},       {f.right, my}};
        std::copy(std::begin(outside), std::end(outside), corners);
    } else {
        const POINT inside[8] = {{f.left, f.top},     {f.right - w, f.top}, {f.left, f.bottom - h}, {f.right - w, f.bottom - h},
                                 {mx, f.top},         {mx, f.bottom - h},   {f.left, my},           {f.right - w, my}};
        std::copy(std::begin(inside), std::end(inside), corners);
    }
    for (int i = 0; i < 8; ++i)
        rects[i] = {corners[i].x, corners[i].y, corners[i].x + w, corners[i].y + h};
    // A corner changes width and height together, so it needs both directions.
    if ((caps & movesBothWays) != movesBothWays)
        std::fill(rects, rects + 4, RECT{});
    if (caps & IconCornerHandlesOnly)
        std::fill(rects + 4, rects + 8, RECT{});
    // An icon that moves only vertically loses its left and right handles, and the top and bottom
    // ones stretch across the whole width. Handles emptied above stay empty, since just one pair
    // of their edges is set.
    if (!(caps & IconMovesHorizontally)) {
        rects[6] = rects[7] = RECT{};
        rects[4].left = rects[5].left = f.left;
        rects[4].right = rects[5].right = f.right;
    }
    if (!(caps & IconMovesVertically)) {
        rects[4] = rects[5] = RECT{};
        rects[6].top = rects[7].top = f.top;
        rects[6].bottom = rects[7].bottom = f.bottom;
    }
}
