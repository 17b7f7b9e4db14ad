// The core's fields, construction, page, grid, scrolling, the icon list and the simple
// commands.

#include "slate/core/KrSlateCore.h"

#include "framework/observers/Modified.h"
#include "framework/observers/Subject.h"
#include "framework/observers/UpdateData.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/undo/ChangeManager.h"
#include "platform/gdi/Dc.h"
#include "platform/owl/CommandEnabler.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/Cursor.h"
#include "platform/win32/MessageBox.h"
#include "slate/core/DragData.h"
#include "slate/core/SelectionBehaviour.h"
#include "slate/core/WindowServices.h"
#include "slate/icons/IconGroup.h"
#include "slate/menus/KrMenu.h"

#include <algorithm>
#include <fstream>

namespace {

// A point in a logical coordinate, moved to the nearest multiple of the cell (half-way
// toward zero).
LONG snapped(LONG v, LONG s)
{
    // The remainder takes the sign of v, hence the two branches. With s = 10, h is 5: 15 goes to
    // 10 and 16 to 20, while -15 goes to -10 and -16, with r = -6, to -20.
    const LONG r = v % s;
    const LONG h = s / 2;
    if (r >= 0)
        return r > h ? v + (s - r) : v - r;
    return r < -h ? v - (r + s) : v - r;
}

} // namespace

// Runs when the core's members are destroyed, after the body of the core's destructor, and so
// undoes changes that body made to the modified flag.
KrSlateCore::ModifiedRestorer::~ModifiedRestorer()
{
    if (armed)
        setModified(saved);
}

KrSlateCore::KrSlateCore()
{
    selection_.setOwner(this);
}

KrSlateCore::~KrSlateCore()
{
    // The flag is saved before anything below can change it. The selection loses its owner before
    // the icons go, so a selection update ending during their destruction announces nothing. The
    // services are told last of all but the subject link, once menu, icons and drag record are
    // gone.
    restorer_.saved = isModified();
    restorer_.armed = true;
    selection_.notifyGone();
    selection_.setOwner(nullptr);
    menu_.reset();
    icons_.clear();
    dragData_.reset();
    if (services_)
        services_->detachCore();
    subjectLink_.reset();
}

void KrSlateCore::write(ObjOutputStream& out)
{
    writePointerArray(out, &icons_);
}

Pobject* KrSlateCore::read(ObjInputStream&)
{
    return this;
}

KrSlateCore* readCoreRef(ObjInputStream& in)
{
    return in.readRef<KrSlateCore>();
}

void KrSlateCore::setBackgroundColour(COLORREF colour)
{
    backgroundColour_ = colour;
}

COLORREF KrSlateCore::getBackgroundColour()
{
    return backgroundColour_;
}

bool KrSlateCore::buildContextMenu(HMENU, int, int)
{
    return false;
}

bool KrSlateCore::buildSlateMenu(KrMenu* menu, int x, int y)
{
    return menu && buildContextMenu(menu->getHandle(), x, y);
}

bool KrSlateCore::addIcon(Icon* icon, bool select)
{
    icons_.push_back(icon);
    // Without a window the icon is only listed; the wish to select it is dropped.
    if (!services_)
        return true;
    if (select && icon->isActive()) {
        selectionShown_ = false;
        refresh();
        // The outer pair joins clearing and selecting into one announcement, so observers do not
        // see an empty selection in between.
        selection_.beginUpdate();
        clearSelection();
        selection_.select(icon, true);
        selection_.endUpdate();
        selectionShown_ = true;
    }
    icon->redraw();
    if (unbounded_)
        updateScrolling();
    return true;
}

void KrSlateCore::removeIcon(Icon* icon)
{
    selectionShown_ = false;
    refresh();
    currentIcon_ = nullptr;
    // An icon in a group leaves through its parent, any other through the core's own list. In both
    // cases an icon with a subject goes by way of the subject, one without is removed directly.
    if (IconGroup* parent = icon->getOwner()) {
        if (Subject* subject = icon->getSubject())
            parent->removeElement(subject);
        else
            parent->deleteChild(icon);
    } else {
        // removeSubject returns nothing, so the size of the list before and after tells whether an
        // icon really left.
        const std::size_t count = icons_.size();
        if (Subject* subject = icon->getSubject())
            removeSubject(subject);
        else
            discardIcon(icon);
        if (icons_.size() == count)
            messageBox(gbText(u8"不分离").c_str(), nullptr, MB_OK);
    }
    // The icon may be gone now.
    if (unbounded_)
        updateScrolling();
    refresh();
}

// Takes an icon out of the selection and out of its group or the icon list, then deletes it. The
// caller must not use the pointer afterwards. If neither holder gives the icon up, it is not
// deleted, but it has been deselected by then.
void KrSlateCore::discardIcon(Icon* icon)
{
    currentIcon_ = nullptr;
    icon->redraw();
    selection_.select(icon, false);
    // select leaves the list alone for an icon without IconSelectable or with its flag already
    // off; forget removes it regardless, so no dangling pointer stays behind.
    selection_.forget(icon);
    IconGroup* parent = icon->getOwner();
    const bool removed = parent ? parent->releaseChild(icon) : icons_.remove(icon);
    if (!removed) {
        messageBox(gbText(u8"不分离").c_str(), nullptr, MB_OK);
        return;
    }
    icon->detached();
    delete icon;
}

void KrSlateCore::refreshPage()
{
    // setPageRect alters the rectangle it is given, so it gets a copy and stores the result in
    // pageRect_ itself.
    RECT r = pageRect_;
    setPageRect(r, true);
}

void KrSlateCore::clearAll()
{
    // Deselecting touches the icons, so it comes before they are destroyed; the pointers to single
    // icons are dropped after it.
    clearSelection();
    resetIconList(icons_);
    menuTarget_ = nullptr;
    currentIcon_ = nullptr;
    refresh();
}

Icon* KrSlateCore::createShapeIcon(Subject*, int)
{
    return nullptr;
}

void KrSlateCore::coreHook() {}

// Cutting, copying and deleting all go through clipboardCopy, told apart by the mode: 0, 1 and 3.
void KrSlateCore::cut()
{
    clipboardCopy(0);
}

void KrSlateCore::copy()
{
    clipboardCopy(1);
}

void KrSlateCore::enableIfSelection(TCommandEnabler& enabler)
{
    // The command is only ever switched on here; with an empty selection the enabler is left as it
    // came.
    if (selection_.count() != 0)
        enabler.Enable(true);
}

void KrSlateCore::deleteSelection()
{
    clipboardCopy(3);
}

void KrSlateCore::enableIfDeletable(TCommandEnabler& enabler)
{
    enableIfSelection(enabler);
}

int KrSlateCore::undo()
{
    return ChangeManager::instance()->undo();
}

bool KrSlateCore::canUndo()
{
    return ChangeManager::instance()->canUndo();
}

int KrSlateCore::redo()
{
    return ChangeManager::instance()->redo();
}

bool KrSlateCore::canRedo()
{
    return ChangeManager::instance()->canRedo();
}

void KrSlateCore::gridOptions()
{
    if (services_)
        services_->showGridOptions(this);
}

bool KrSlateCore::isGridOn()
{
    // Looks at the width alone, whereas snapToGrid needs both cell sizes above 0 and snapping
    // switched on.
    return gridSize_.cx != 0;
}

void KrSlateCore::alignCentre()
{
    align(0);
}

void KrSlateCore::alignLeft()
{
    align(-1);
}

void KrSlateCore::alignRight()
{
    align(1);
}

// The end of the list is the front: isCovered counts later icons as lying above earlier ones. An
// icon inside a group is not in this list, so nothing happens to it.
void KrSlateCore::raiseIcon(Icon* icon)
{
    if (!icons_.remove(icon))
        return;
    icons_.push_back(icon);
    icon->redraw();
}

void KrSlateCore::lowerIcon(Icon* icon)
{
    if (!icons_.remove(icon))
        return;
    icons_.insert(0, icon);
    icon->redraw();
}

void KrSlateCore::bringToFront()
{
    // Icons are raised in the order of selection, so the one selected last ends up in front.
    const std::vector<Icon*> selected = selection_.selected();
    for (Icon* icon : selected) {
        currentIcon_ = icon;
        raiseIcon(icon);
    }
}

void KrSlateCore::sendToBack()
{
    // Each icon goes to index 0 in turn, so the one selected last lies lowest: A then B selected
    // gives B, A and then the rest.
    const std::vector<Icon*> selected = selection_.selected();
    for (Icon* icon : selected) {
        currentIcon_ = icon;
        lowerIcon(icon);
    }
}

void KrSlateCore::selectAll()
{
    selection_.beginUpdate();
    // Icons that are not in the top-level list, such as children of a group, are deselected first;
    // a copy is walked because select erases from the list. Then every active top-level icon is
    // selected, all within one announcement.
    const std::vector<Icon*> selected = selection_.selected();
    for (Icon* icon : selected)
        if (!icons_.contains(icon))
            selection_.select(icon, false);
    for (Icon* icon : icons_)
        if (icon->isActive())
            selection_.select(icon, true);
    selection_.endUpdate();
    refresh();
}

bool KrSlateCore::hasIcons()
{
    return !icons_.empty();
}

void KrSlateCore::setPageSize(int width, int height, bool atOrigin)
{
    pageRect_ = {0, 0, width, height};
    pageMode_ = true;
    pageAtOrigin_ = atOrigin;
    // Without atOrigin the size is only stored: no minimum is applied and nothing is redrawn until
    // a later call.
    if (atOrigin)
        refreshPage();
}

void KrSlateCore::pasteSubject(std::unique_ptr<Subject>) {}

void KrSlateCore::removeSubject(Subject*) {}

void KrSlateCore::dumpToFile(const std::string& path)
{
    if (path.empty())
        return;
    std::ofstream out(path, std::ios::trunc);
    if (out)
        dump(out, 0);
}

void KrSlateCore::dump(std::ostream& out, int indent)
{
    out << "KrSlateCore:\n";
    for (Icon* icon : icons_)
        icon->dump(out, indent + 1);
}

void KrSlateCore::windowMoved(const POINT&) {}

bool KrSlateCore::windowMoving(int, RECT&)
{
    return true;
}

void KrSlateCore::windowResized(UINT sizeType, const SIZE&)
{
    constexpr UINT minimised = 1;
    if (sizeType == minimised)
        return;
    // Fitting the view to a new window size is no design change, so the modified flag is kept.
    ModifiedFlagKeeper keep;
    updateScrolling();
    if (pageMode_) {
        refreshPage();
        refresh();
    }
}

void KrSlateCore::mdiActivate(HWND, HWND) {}

void KrSlateCore::clipboardDestroyed() {}

void KrSlateCore::activate(UINT) {}

void KrSlateCore::setMouseOwner(Icon* icon)
{
    mouseOwner_ = icon;
}

void KrSlateCore::releaseMouseOwner()
{
    mouseOwner_ = nullptr;
}

void KrSlateCore::fitView() {}

void KrSlateCore::getPressPoint(POINT& point)
{
    point = pressPoint_;
}

std::string KrSlateCore::windowClassName()
{
    return gbText(u8"平铺");
}

int KrSlateCore::windowKind()
{
    return 1;
}

bool KrSlateCore::isSnapOn()
{
    return snapOn_;
}

void KrSlateCore::getGridSize(SIZE& size)
{
    size = gridSize_;
}

// Widens the rectangle passed in until it holds the icons, so the caller must fill it beforehand.
// With no icons it is overwritten by the minimum page size, at least 1 by 1.
void KrSlateCore::getIconsBounds(RECT& rect)
{
    if (icons_.empty()) {
        rect = {0, 0, std::max(minPageWidth_, 1), std::max(minPageHeight_, 1)};
        return;
    }
    for (Icon* icon : icons_) {
        RECT b;
        icon->getBounds(b);
        rect = {std::min(rect.left, b.left), std::min(rect.top, b.top), std::max(rect.right, b.right), std::max(rect.bottom, b.bottom)};
    }
}

void KrSlateCore::getExtent(SIZE& size)
{
    // The start value makes the extent at least 40 by 40 when there are icons, and counts it from
    // the origin: a single icon from (50, 10) to (90, 30) gives 90 by 40.
    RECT r{0, 0, 40, 40};
    getIconsBounds(r);
    size = {r.right - r.left, r.bottom - r.top};
}

bool KrSlateCore::idleAction(long)
{
    return true;
}

bool KrSlateCore::canPanAt(const POINT&)
{
    return true;
}

bool KrSlateCore::isCovered(Icon* icon)
{
    const int index = icons_.indexOf(icon);
    if (index < 0)
        return false;
    RECT mine;
    icon->getBounds(mine);
    // Only icons later in the list can lie above this one. The overlap test is strict, so icons
    // that merely share an edge, one ending at 10 and the next starting at 10, do not cover each
    // other.
    for (std::size_t i = std::size_t(index) + 1; i < icons_.size(); ++i) {
        RECT theirs;
        icons_[i]->getBounds(theirs);
        if (std::max(mine.left, theirs.left) < std::min(mine.right, theirs.right)
            && std::max(mine.top, theirs.top) < std::min(mine.bottom, theirs.bottom))
            return true;
    }
    return false;
}

bool KrSlateCore::isOnCanvas(const POINT& point)
{
    if (unbounded_)
        return true;
    SIZE extent;
    getExtent(extent);
    return point.x >= 0 && point.x < extent.cx && point.y >= 0 && point.y < extent.cy;
}

void KrSlateCore::align(int) {}

void KrSlateCore::attachIcons()
{
    for (Icon* icon : icons_) {
        // A group passes the core on to its children too; any other icon has only itself to set.
        if (auto* group = dynamic_cast<IconGroup*>(icon))
            group->setSlateCoreDeep(this);
        else
            icon->setSlateCore(this);
        icon->afterPaste();
    }
}

void KrSlateCore::resetIconList(OwnedPtrVector<Icon>& list)
{
    // Ownership is switched on first, so that clearing the list destroys the icons in it.
    list.setOwns(true);
    list.clear();
}

void KrSlateCore::setSnap(bool on)
{
    snapOn_ = on;
}

void KrSlateCore::setGridSize(const SIZE& size)
{
    gridSize_ = size;
}

void KrSlateCore::setMinimumPageSize(int width, int height)
{
    minPageWidth_ = width;
    minPageHeight_ = height;
}

void KrSlateCore::observeSubject(Subject* subject)
{
    if (subjectLink_)
        subjectLink_->setSubject(subject);
}

// Places the page in the window: centred with its margins if they fit, otherwise with the left or
// top margin at the window's edge. The two directions are decided separately.
void KrSlateCore::setPageOrigin(TDC& dc)
{
    if (!pageMode_)
        return;
    RECT r = pageRect_;
    getIconsBounds(r);
    // Icons standing out of the page widen the margin on both sides by the larger overhang. A page
    // of 200 with an icon reaching to 230 has mx = 30; with a minimum width of 20, ex is 50 and
    // the whole is 300 wide.
    const LONG mx = std::max({r.right - pageRect_.right, -r.left, LONG(0)});
    const LONG my = std::max({r.bottom - pageRect_.bottom, -r.top, LONG(0)});
    const LONG ex = mx + minPageWidth_, ey = my + minPageHeight_;
    const RECT g{pageRect_.left - ex, pageRect_.top - ey, pageRect_.right + ex, pageRect_.bottom + ey};
    const RECT c = services_ ? services_->clientRect() : RECT{};
    const LONG gw = g.right - g.left, gh = g.bottom - g.top;
    // In a client area 400 wide, that whole of 300 leaves 100, so ox = 50 + 50 = 100 and the page
    // takes 100 to 300. In one of 250 it does not fit, and ox = 50 puts the margin's start at 0.
    const LONG ox = c.right < gw ? -g.left : (c.right - gw) / 2 + ex;
    const LONG oy = c.bottom < gh ? -g.top : (c.bottom - gh) / 2 + ey;
    dc.SetWindowOrg({-ox, -oy});
}

void KrSlateCore::setupWindow()
{
    currentIcon_ = nullptr;
    menuTarget_ = nullptr;
    selectionShown_ = true;
    if (services_)
        services_->setTitle(title_);
    updateScrolling();
    loadSaveGridSettings(false);
}

void KrSlateCore::updateScrolling()
{
    if (!services_ || !services_->hasScroller())
        return;
    // The extent is recorded on each fit, so that followExtent can tell later whether the icons
    // have outgrown it.
    getExtent(fittedExtent_);
    services_->fitScrollRange();
    if (TDC* dc = services_->getDC())
        setPageOrigin(*dc);
}

void KrSlateCore::followExtent()
{
    if (!services_ || !services_->hasScroller())
        return;
    SIZE extent;
    getExtent(extent);
    // Only a changed size leads to a new fit and a repaint; without this test every request for a
    // DC through serviceDC would cause one.
    if (extent.cx == fittedExtent_.cx && extent.cy == fittedExtent_.cy)
        return;
    updateScrolling();
    refresh();
}

void KrSlateCore::scrollTo(const POINT& point)
{
    if (services_)
        services_->scrollTo(point);
}

void KrSlateCore::setScrollUnits(int x, int y)
{
    if (!services_)
        return;
    services_->setScrollUnits(x, y);
    updateScrolling();
}

void KrSlateCore::loadSaveGridSettings(bool save)
{
    if (save)
        return;
    gridSize_ = {0, 0};
    snapOn_ = false;
    gridVisible_ = false;
}

void KrSlateCore::setTitle(const std::string& text)
{
    title_ = text;
}

void KrSlateCore::snapToGrid(POINT& point)
{
    // Besides switching snapping off, this test keeps a cell size of 0 from reaching the remainder
    // in snapped.
    if (gridSize_.cx <= 0 || gridSize_.cy <= 0 || !snapOn_)
        return;
    point = {snapped(point.x, gridSize_.cx), snapped(point.y, gridSize_.cy)};
}

void KrSlateCore::sortIcons()
{
    for (Icon* icon : icons_)
        icon->sortChildren();
    // List order is also stacking order, so sorting can change which icon covers which. The stable
    // sort leaves icons with equal keys as they lay.
    std::stable_sort(icons_.raw().begin(), icons_.raw().end(), compareSortKeys);
    refresh();
}

void KrSlateCore::getTitle(std::string& text)
{
    text = title_;
}

// Changes the caller's rectangle as well as the page. With atOrigin, (30, 20, 130, 90) becomes (0,
// 0, 100, 70); a minimum width of 120 then moves the right edge to 120. Only atOrigin refits the
// scrolling.
void KrSlateCore::setPageRect(RECT& r, bool atOrigin)
{
    if (atOrigin)
        r = {0, 0, r.right - r.left, r.bottom - r.top};
    if (r.right - r.left < minPageWidth_)
        r.right = r.left + minPageWidth_;
    if (r.bottom - r.top < minPageHeight_)
        r.bottom = r.top + minPageHeight_;
    pageRect_ = r;
    if (atOrigin)
        updateScrolling();
    refresh();
}

void KrSlateCore::selectionChanged() {}

void KrSlateCore::subjectUpdate(UpdateData* data)
{
    // The core deletes itself when its subject is gone, so it must have been made with new, and a
    // caller may not touch it after this call.
    if (data && data->kind() == UpdateData::Gone)
        delete this;
}

std::int32_t KrSlateCore::hitPageHandle(const POINT& p)
{
    if (!pageMode_ || iconAt(p))
        return 0;
    const RECT& page = pageRect_;
    const bool inside = p.x >= page.left && p.x < page.right && p.y >= page.top && p.y < page.bottom;
    const bool inBand = p.x >= page.left - handleSize_ && p.x < page.right + handleSize_ && p.y >= page.top - handleSize_
                        && p.y < page.bottom + handleSize_;
    // Only the band of handleSize_ around the page counts, not the page itself.
    if (inside || !inBand)
        return 0;
    // Two neighbouring edges combine to a corner. On a page of 200 by 100 with a band of 6 and a
    // zone of 20, the point (203, 98) gives PageRight and PageBottom, while (203, 50) gives
    // PageRight alone.
    std::int32_t bits = 0;
    if (p.x <= page.left + pageEdgeZone_)
        bits |= PageLeft;
    if (p.x >= page.right - pageEdgeZone_)
        bits |= PageRight;
    if (p.y <= page.top + pageEdgeZone_)
        bits |= PageTop;
    if (p.y >= page.bottom - pageEdgeZone_)
        bits |= PageBottom;
    return bits;
}

void KrSlateCore::repaint()
{
    refresh();
}

int KrSlateCore::messageBox(const char* text, const char* caption, UINT flags)
{
    return services_ ? services_->messageBox(text, caption, flags) : 0;
}

void KrSlateCore::updateWindow()
{
    if (services_)
        services_->updateWindow();
}

void KrSlateCore::setCursor(const CursorChoice& cursor)
{
    // System cursors are set through the window services, the program's own straight from its
    // resources, which works without services too.
    if (cursor.system)
        setSystemCursor(cursor.id);
    else
        SetCursor(LoadCursor(programInstance(), cursor.id));
}

void KrSlateCore::setSystemCursor(UINT id)
{
    if (services_)
        services_->setSystemCursor(id);
}

void KrSlateCore::setCursorForHandle(int handle, Icon* icon)
{
    if (!icon || handle < 0 || handle > 8)
        return;
    const UINT caps = icon->getCapabilities();
    const bool bothWays = (caps & IconMovesHorizontally) && (caps & IconMovesVertically);
    // The second half of the table starts at 9: handle 7 of an icon that does not move both ways
    // takes entry 16, the left edge cursor.
    setCursor(handleCursorTable[bothWays ? handle : handle + 9]);
}

bool KrSlateCore::invalidateArea(const RECT& rect, bool erase)
{
    return services_ ? services_->invalidateRect(rect, erase) : false;
}

bool KrSlateCore::invalidateRect(const RECT& rect, bool widen)
{
    if (!services_)
        return true;
    RECT r = rect;
    if (widen) {
        TDC* dc = services_->getDC();
        // A margin of a twelfth of an inch: 8 pixels at 96 per inch, 10 at 120. Without a DC, 96
        // is assumed.
        const int dx = (dc ? dc->GetDeviceCaps(LOGPIXELSX) : 96) / 12;
        const int dy = (dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96) / 12;
        r = {r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
    }
    return invalidateArea(r, true);
}

bool KrSlateCore::refresh()
{
    return services_ ? services_->invalidateAll() : false;
}

void KrSlateCore::setPanMode(int mode)
{
    panMode_ = mode;
}

int KrSlateCore::getPanMode()
{
    return panMode_;
}

void KrSlateCore::panBy(int dx, int dy)
{
    // scrollBy takes references; what it might write there reaches only the copies held here.
    scrollBy(dx, dy);
}

void KrSlateCore::scrollBy(int&, int&) {}

void KrSlateCore::showSelection(bool shown)
{
    selectionShown_ = shown;
    refresh();
}

Icon* KrSlateCore::firstSelectedIcon() const
{
    const auto& selected = selection_.selected();
    return selected.empty() ? nullptr : selected.front();
}

// Drops the core's single pointers to an icon that goes away. They are only compared, so the icon
// itself is not touched. The selection and the icon list are not dealt with here.
void KrSlateCore::forgetIcon(Icon* icon)
{
    if (currentIcon_ == icon)
        currentIcon_ = nullptr;
    if (mouseOwner_ == icon)
        mouseOwner_ = nullptr;
    if (menuTarget_ == icon) {
        menuTarget_ = nullptr;
        // Lets code that finds no menu target tell one that vanished from one that was never set.
        menuTargetGone_ = true;
    }
    if (dragData_ && dragData_->payload == icon)
        dragData_->payload = nullptr;
}

TDC* KrSlateCore::serviceDC()
{
    if (!services_)
        return nullptr;
    // Fitting may move the page origin of the DC, so it comes before the DC is handed out;
    // otherwise toLogical could convert with an outdated origin.
    followExtent();
    return services_->getDC();
}

bool KrSlateCore::toLogical(POINT& point)
{
    TDC* dc = serviceDC();
    // On failure the point is left as it was, still in device coordinates.
    if (!dc)
        return false;
    dc->DPtoLP(&point);
    return true;
}

POINT KrSlateCore::relativeToParent(Icon* icon, const POINT& point)
{
    IconGroup* parent = icon ? icon->getOwner() : nullptr;
    if (!parent)
        return point;
    POINT origin;
    // The parent's absolute origin already covers the groups around it, so one subtraction is
    // enough: (50, 45) under a parent at (30, 40) becomes (20, 5).
    parent->getAbsoluteOrigin(origin);
    return {point.x - origin.x, point.y - origin.y};
}
