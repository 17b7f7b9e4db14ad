// The core's mouse and keyboard handling: picking, selecting, moving and resizing icons,
// rubber bands, page edges, panning, dragging out to another slate, the context menu
// and the cursors.

#include "slate/core/KrSlateCore.h"

#include "framework/undo/ChangeManager.h"
#include "platform/gdi/Dc.h"
#include "platform/win32/Cursor.h"
#include "platform/win32/KeyState.h"
#include "platform/win32/Messages.h"
#include "slate/core/DragData.h"
#include "slate/core/SelectionBehaviour.h"
#include "slate/core/SlateGlobals.h"
#include "slate/core/SpaceTranslator.h"
#include "slate/core/WindowServices.h"
#include "slate/icons/IconGroup.h"
#include "slate/menus/KrMenu.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

// The answer from an icon's onRightClick that lets EvRButtonDown build that icon's menu; after
// another answer no menu is shown.
constexpr int contextMenuAnswer = 7;
// Largest logical right or bottom coordinate the selection may reach when a move is kept inside;
// the lower limit is 0 on both axes.
constexpr LONG keepInsideLimit = 20000;

// GetKeyState sets the high bit of its SHORT result while the key is down, so a negative value
// means pressed.
bool altDown()
{
    return GetKeyState(VK_MENU) < 0;
}

// Accepts two opposite corners in either order: (30,10) and (5,40) give {5,10,30,40}. Bands need
// this because the pointer may go left of or above the press point.
RECT normalised(const POINT& a, const POINT& b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

RECT normalised(const RECT& r)
{
    return normalised(POINT{r.left, r.top}, POINT{r.right, r.bottom});
}

} // namespace

// Searches from the end of the list, so where icons overlap the later one wins. Inactive top-level
// icons are passed over. The result is whatever hitTest answers, which need not be the top-level
// icon itself.
Icon* KrSlateCore::iconAt(const POINT& point)
{
    for (auto it = icons_.raw().rbegin(); it != icons_.raw().rend(); ++it)
        if ((*it)->isActive())
            if (Icon* hit = (*it)->hitTest(point))
                return hit;
    return nullptr;
}

// Converts the point to logical units in place before testing it against the canvas. An icon with
// the double-click capability handles the event itself; a double click on empty canvas fits the
// view instead.
void KrSlateCore::EvLButtonDblClk(UINT, POINT& point)
{
    if (altDown() || !toLogical(point) || !isOnCanvas(point))
        return;
    SelectionBehaviour::setHitReference(nullptr);
    Icon* icon = iconAt(point);
    if (icon != currentIcon_ && currentIcon_) {
        selectionShown_ = false;
        refresh();
    }
    currentIcon_ = icon;
    const bool reacts = icon && (icon->getCapabilities() & IconDoubleClicks);
    if (reacts) {
        icon->onDoubleClick(this);
    } else if (!icon) {
        fitView();
        refresh();
    }
    if (services_)
        services_->releaseMouse();
    dragMode_ = DragNone;
    // Over an icon that does not react, a selection hidden above stays hidden for now; the
    // button-up that follows shows it again.
    if (!icon || reacts) {
        selectionShown_ = true;
        refresh();
    }
}

// Decides what the coming drag will do and stores it in dragMode_. EvMouseMove then carries the
// drag out and EvLButtonUp commits it. While an icon owns the mouse it receives the click alone
// and the core's own drag state is left untouched.
void KrSlateCore::EvLButtonDown(UINT flags, POINT& point)
{
    // Saved before DPtoLP overwrites the point, because panning compares successive positions in
    // device units.
    lastDevicePoint_ = point;
    ctrlClickedIcon = nullptr;
    TDC* dc = serviceDC();
    if (!dc)
        return;
    dc->DPtoLP(&point);
    if (mouseOwner_) {
        SpaceTranslator own(*dc, mouseOwner_->getOwner(), false);
        mouseOwner_->onClick(*dc, relativeToParent(mouseOwner_, point), flags);
        return;
    }
    if (!isOnCanvas(point) || mouseState_ == MouseDragging)
        return;
    activeHandle = 0;
    selectionShown_ = false;
    refresh();

    Icon* pressed = nullptr;
    Icon* first = firstSelectedIcon();
    // The first selected icon is asked before the others, so its handles can be grabbed. Unless
    // selectedHandlesFirst_ is set, this holds only where iconAt finds that same icon.
    if (first && (first == iconAt(point) || selectedHandlesFirst_)) {
        if (first->hitHandle(*dc, relativeToParent(first, point)) != 0) {
            pressed = first;
        } else if (altDown()) {
            // With Alt the search runs with the selected icon as hit reference. If that finds
            // nothing, the reference is dropped and a plain search follows.
            SelectionBehaviour::setHitReference(first);
            pressed = iconAt(point);
            if (!pressed) {
                SelectionBehaviour::setHitReference(nullptr);
                pressed = iconAt(point);
            }
        } else {
            SelectionBehaviour::setHitReference(nullptr);
            pressed = selectedHandlesFirst_ && first->hitTest(relativeToParent(first, point)) ? first : iconAt(point);
        }
    } else {
        SelectionBehaviour::setHitReference(nullptr);
        pressed = iconAt(point);
    }
    // Set before the hooks run because it also serves as a watch: forgetIcon clears the core's
    // references to an icon that goes away. A mismatch after onClick therefore means that pressed
    // may be dangling and must not be used.
    currentIcon_ = pressed;

    if (pressed) {
        const POINT p = relativeToParent(pressed, point);
        // Ctrl on an already selected icon is only remembered here; releaseCtrlClick changes the
        // selection when the button comes up.
        if ((flags & MK_CONTROL) && pressed->isSelected())
            ctrlClickedIcon = pressed;
        if (raiseCoveredOnClick_ && !(flags & MK_CONTROL) && !pressed->isSelected() && isCovered(pressed))
            raiseIcon(pressed);
        // Read before onClick, which may select the icon. Handles of an icon that was unselected
        // at the press do not count unless its capabilities say so, so the drag moves it rather
        // than reshaping it.
        const bool wasSelected = pressed->isSelected();
        dragMode_ = pressed->onClick(*dc, p, flags);
        // onClick may have removed the icon.
        if (currentIcon_ != pressed) {
            mouseState_ = MouseIdle;
        } else if (dragMode_ != DragNone) {
            mouseState_ = MousePressed;
            activeHandle = pressed->hitHandle(*dc, p);
            if (!wasSelected && !(pressed->getCapabilities() & IconHandlesWhenUnselected))
                activeHandle = 0;
        } else {
            mouseState_ = MouseIdle;
        }
    } else {
        // On empty canvas the order decides: a page edge beats Shift, Shift beats panning, and the
        // plain selection band is what remains.
        mouseState_ = MousePressed;
        pageHandleBits_ = hitPageHandle(point);
        if (pageHandleBits_ != 0)
            dragMode_ = DragPage;
        else if (flags & MK_SHIFT)
            dragMode_ = DragShiftBand;
        else if (panMode_ == 1 && canPanAt(point))
            dragMode_ = DragPan;
        else
            dragMode_ = DragBand;
    }
    pressPoint_ = point;
    lastPoint_ = point;
}

// The first move after a press starts the drag and sets MouseDragging, with no minimum distance;
// later moves update it. With no button state active, the same handler only chooses the cursor and
// passes hover events to icons.
void KrSlateCore::EvMouseMove(UINT flags, POINT& point)
{
    const POINT device = point;
    // Once beginDrag has made a record, moves go solely to the drag protocol, in device units,
    // until endDrag destroys the record.
    if (dragData_) {
        sendDragNotifications(device);
        lastDevicePoint_ = device;
        return;
    }
    TDC* dc = serviceDC();
    if (!dc)
        return;
    dc->DPtoLP(&point);
    if (mouseOwner_) {
        const POINT p = relativeToParent(mouseOwner_, point);
        mouseOwner_->onMouseMove(p);
        // Tested again because onMouseMove may have released the mouse or removed its owner.
        if (mouseOwner_)
            mouseOwner_->setCursorForHandle(p);
        return;
    }
    // Both offsets are measured from the press point, not from each other. Pressed at (100,100),
    // last at (110,100) and now at (115,104), the old offset is (10,0) and the new one (15,4), so
    // feedback can erase the first and draw the second.
    const LONG dx = point.x - pressPoint_.x, dy = point.y - pressPoint_.y;
    const LONG lastDx = lastPoint_.x - pressPoint_.x, lastDy = lastPoint_.y - pressPoint_.y;
    auto feedback = [&](int oldDx, int oldDy, int newDx, int newDy, int mode) {
        const std::vector<Icon*> selected = selection_.selected();
        for (Icon* icon : selected) {
            SpaceTranslator toParent(*dc, icon->getOwner(), true);
            icon->drawDragFeedback(*dc, point, flags, oldDx, oldDy, newDx, newDy, mode);
        }
    };
    // The page follows the pointer by the logical distance it moved since the last move.
    auto panSinceLastMove = [&] {
        // Both positions are converted with the same current origin. Using lastPoint_ instead
        // would mix two origins if the page had scrolled between the moves.
        POINT previous = lastDevicePoint_, current = device;
        dc->DPtoLP(&previous);
        dc->DPtoLP(&current);
        panBy(current.x - previous.x, current.y - previous.y);
    };

    if (mouseState_ == MousePressed) {
        updateWindow();
        switch (dragMode_) {
        case DragMove:
            if (currentIcon_) {
                // A Ctrl drag that starts on an unselected icon adds it to the selection first,
                // since the feedback and the final move go through the selected icons only.
                if ((flags & MK_CONTROL) && !currentIcon_->isSelected())
                    selection_.toggle(currentIcon_);
                if (currentIcon_)
                    setCursorForHandle(activeHandle, currentIcon_);
            }
            feedback(0, 0, dx, dy, FeedbackDrawNew);
            break;
        case DragOut:
            // Only creates the record. The first notification goes out with the next move, through
            // the branch at the top.
            if (currentIcon_)
                beginDrag(currentIcon_);
            break;
        case DragShiftBand:
        case DragBand:
            bandRect_ = normalised(pressPoint_, point);
            if (bandByRepaint_) {
                invalidateRect(bandRect_, false);
                updateWindow();
            } else {
                drawFocusRect(*dc, bandRect_, 1);
            }
            break;
        case DragPan: panSinceLastMove(); break;
        case DragPage:
            // The drag works on a copy, so the page keeps its rectangle until the button is
            // released.
            pageBand = pageRect_;
            drawFocusRect(*dc, pageBand, 1);
            break;
        default: break;
        }
        mouseState_ = MouseDragging;
    } else if (mouseState_ == MouseDragging) {
        switch (dragMode_) {
        case DragMove: feedback(lastDx, lastDy, dx, dy, FeedbackEraseOld | FeedbackDrawNew); break;
        case DragShiftBand:
        case DragBand:
            if (bandByRepaint_) {
                // The old and the new area are both invalidated before the single updateWindow, so
                // one paint removes the old band and shows the new one.
                invalidateRect(bandRect_, false);
                bandRect_ = normalised(pressPoint_, point);
                invalidateRect(bandRect_, false);
                updateWindow();
            } else {
                // The focus rectangle is drawn by XOR, so drawing it again in the same place
                // erases it. This relies on lastPoint_ still holding the previous move's position;
                // it is updated only at the end of the handler.
                drawFocusRect(*dc, normalised(pressPoint_, lastPoint_), 1);
                bandRect_ = normalised(pressPoint_, point);
                drawFocusRect(*dc, bandRect_, 1);
            }
            break;
        case DragPan: panSinceLastMove(); break;
        case DragPage:
            // The band is normalised for drawing but stored as dragged, so the grabbed edge may
            // cross the opposite one. With right at 200, pulling the left edge to 250 stores 250
            // and 200 and draws from 200 to 250.
            drawFocusRect(*dc, normalised(pageBand), 1);
            if (pageHandleBits_ & PageLeft)
                pageBand.left = point.x;
            if (pageHandleBits_ & PageRight)
                pageBand.right = point.x;
            if (pageHandleBits_ & PageTop)
                pageBand.top = point.y;
            if (pageHandleBits_ & PageBottom)
                pageBand.bottom = point.y;
            drawFocusRect(*dc, normalised(pageBand), 1);
            break;
        default: break;
        }
    } else {
        // Edge bits add up at corners: left and top give 5, right and bottom 10, and these share
        // one diagonal cursor. Right and top give 6, left and bottom 9, and these take the other.
        const std::int32_t bits = hitPageHandle(point);
        if (bits == (PageLeft | PageTop) || bits == (PageRight | PageBottom))
            setSystemCursor(IDC_SIZENWSE);
        else if (bits == (PageRight | PageTop) || bits == (PageLeft | PageBottom))
            setSystemCursor(IDC_SIZENESW);
        else if (bits & (PageLeft | PageRight))
            setSystemCursor(IDC_SIZEWE);
        else if (bits & (PageTop | PageBottom))
            setSystemCursor(IDC_SIZENS);
        else {
            currentIcon_ = firstSelectedIcon();
            Icon* first = currentIcon_;
            if (first && selectedHandlesFirst_ && first->hitTest(relativeToParent(first, point))) {
                const POINT p = relativeToParent(first, point);
                first->onMouseMove(p);
                if (currentIcon_ == first)
                    first->setCursorForHandle(p);
            } else if (Icon* hovered = iconAt(point)) {
                const POINT p = relativeToParent(hovered, point);
                // Watched through the current icon while its hook runs: the hook may delete it.
                currentIcon_ = hovered;
                hovered->onMouseMove(p);
                const bool alive = currentIcon_ == hovered;
                currentIcon_ = firstSelectedIcon();
                if (alive)
                    hovered->setCursorForHandle(p);
            } else if (panMode_ == 1 && canPanAt(point)) {
                setCursor(handleCursorTable[0]);
            } else {
                setSystemCursor(IDC_ARROW);
            }
        }
    }
    // Capture starts with the first move after the press and lets the button-up arrive even when
    // the pointer has left the window.
    if (mouseState_ != MouseIdle && services_)
        services_->captureMouse();
    lastPoint_ = point;
    lastDevicePoint_ = device;
}

// Commits or cancels what the press and the moves prepared, then returns the core to idle. The
// icon told about the release is the first selected one, not the one under the pointer.
void KrSlateCore::EvLButtonUp(UINT flags, POINT& point)
{
    if (mouseState_ != MouseIdle && services_)
        services_->releaseMouse();
    TDC* dc = serviceDC();
    if (!dc)
        return;
    dc->DPtoLP(&point);
    if (mouseOwner_) {
        SpaceTranslator toParent(*dc, mouseOwner_->getOwner(), true);
        mouseOwner_->onMouseUp(*dc, relativeToParent(mouseOwner_, point), flags);
        return;
    }
    currentIcon_ = firstSelectedIcon();
    if (Icon* first = currentIcon_) {
        SpaceTranslator toParent(*dc, first->getOwner(), true);
        first->onMouseUp(*dc, relativeToParent(first, point), flags);
    }

    // The button came up without a move, so this was a click. It clears the selection on empty
    // canvas, while a Shift click there leaves it alone.
    if (mouseState_ == MousePressed) {
        if (dragMode_ == DragBand || dragMode_ == DragNone)
            clearSelection();
        else if (dragMode_ == DragMove || dragMode_ == DragClick)
            releaseCtrlClick(flags);
    } else if (mouseState_ == MouseDragging) {
        switch (dragMode_) {
        case DragMove: {
            // Only whole moves are limited; with a handle active the drag passes unchanged.
            if (keepInside_ && activeHandle == 0) {
                // Starts inverted so that the first icon's bounds replace every side, given
                // coordinates within this range.
                RECT u{32000, 32000, -32000, -32000};
                for (Icon* icon : selection_.selected()) {
                    RECT b;
                    icon->getBounds(b);
                    u = {std::min(u.left, b.left), std::min(u.top, b.top), std::max(u.right, b.right), std::max(u.bottom, b.bottom)};
                }
                const LONG moveX = point.x - pressPoint_.x, moveY = point.y - pressPoint_.y;
                const LONG l = u.left + moveX, t = u.top + moveY, r = u.right + moveX, b = u.bottom + moveY;
                // The release point is corrected by the overshoot, which shortens the move for the
                // whole selection alike. With the left side at 10 and a move of -30, l is -20, the
                // point goes back by 20 and the selection stops at 0.
                if (l < 0)
                    point.x -= l;
                if (t < 0)
                    point.y -= t;
                if (r > keepInsideLimit)
                    point.x -= r - keepInsideLimit;
                if (b > keepInsideLimit)
                    point.y -= b - keepInsideLimit;
            }
            // The old offset must match the feedback last drawn, so it uses lastPoint_. The new
            // one uses the release point, after any correction.
            const int oldDx = lastPoint_.x - pressPoint_.x, oldDy = lastPoint_.y - pressPoint_.y;
            const int newDx = point.x - pressPoint_.x, newDy = point.y - pressPoint_.y;
            ChangeManager* changes = ChangeManager::instance();
            changes->beginGroup();
            // Several selected icons may share a subject. Each icon's feedback is erased, but the
            // change is applied once per subject; icons without a subject are always applied.
            std::set<Subject*> committed;
            const std::vector<Icon*> selected = selection_.selected();
            for (Icon* icon : selected) {
                if (!selection_.contains(icon))
                    continue; // an earlier commit took it away
                SpaceTranslator toParent(*dc, icon->getOwner(), true);
                icon->drawDragFeedback(*dc, point, flags, oldDx, oldDy, newDx, newDy, FeedbackEraseOld);
                Subject* subject = icon->getSubject();
                if (!subject || committed.insert(subject).second)
                    icon->drawDragFeedback(*dc, point, flags, oldDx, oldDy, newDx, newDy, FeedbackApply);
            }
            changes->endGroup();
            if (unbounded_)
                updateScrolling();
            releaseCtrlClick(flags);
            break;
        }
        case DragOut:
            dropDrag();
            break;
        case DragShiftBand: {
            eraseBand(*dc);
            RECT device = bandRect_;
            dc->LPtoDP(device);
            // Measured in device units, so the threshold does not depend on the mapping. A band of
            // 6 by 4 sums to 10 and counts as a slip that clears the selection; 6 by 5 is kept,
            // and bandRect() still answers it.
            const LONG size = (device.right - device.left) + (device.bottom - device.top);
            if (bandRect_.right <= bandRect_.left || bandRect_.bottom <= bandRect_.top || size <= 10)
                clearSelection();
            else
                refresh();
            break;
        }
        case DragBand: {
            eraseBand(*dc);
            const RECT band = normalised(pressPoint_, lastPoint_);
            selection_.beginUpdate();
            clearSelection();
            // A copy is walked, so changes to the icon list during selection cannot upset the
            // loop. currentIcon_ ends as the last icon selected.
            const std::vector<Icon*> candidates(icons_.begin(), icons_.end());
            for (Icon* icon : candidates)
                if (icon->isActive())
                    if (Icon* selected = icon->selectIfInside(band))
                        currentIcon_ = selected;
            selection_.endUpdate();
            break;
        }
        case DragClick:
            releaseCtrlClick(flags);
            break;
        case DragPage: {
            RECT band = normalised(pageBand);
            drawFocusRect(*dc, band, 1);
            setPageRect(band, true);
            if (pageAtOrigin_)
                refreshPage();
            updateScrolling();
            refresh();
            break;
        }
        default: break;
        }
    }
    lastPoint_ = point;
    dragMode_ = DragNone;
    mouseState_ = MouseIdle;
    // The handle belongs to this press: an arrow key later moves the icon, never reshapes it.
    activeHandle = 0;
    selectionShown_ = true;
    refresh();
}

// Must run before lastPoint_ or bandRect_ changes, since it finds the band on screen from them.
void KrSlateCore::eraseBand(TDC& dc)
{
    if (bandByRepaint_) {
        invalidateRect(bandRect_, false);
        updateWindow();
    } else {
        drawFocusRect(dc, normalised(pressPoint_, lastPoint_), 1);
    }
}

// Finishes a Ctrl click in two steps. If Ctrl is still down and the first selected icon has both
// the 0x08 and 0x10 capabilities, the whole selection goes. Then the icon remembered at the press
// is passed to select with false, whether or not Ctrl is still held.
void KrSlateCore::releaseCtrlClick(UINT flags)
{
    if (flags & MK_CONTROL)
        if (Icon* first = firstSelectedIcon()) {
            const UINT caps = first->getCapabilities();
            if ((caps & 0x08) && (caps & 0x10))
                clearSelection();
        }
    if (ctrlClickedIcon) {
        Icon* icon = ctrlClickedIcon;
        ctrlClickedIcon = nullptr;
        selection_.select(icon, false);
    }
}

// Makes the icon under the pointer the whole selection, then opens its menu, or the slate's menu
// on empty canvas. It does nothing while a left-button press or drag is in progress.
void KrSlateCore::EvRButtonDown(UINT flags, POINT& point)
{
    if (mouseState_ != MouseIdle)
        return;
    TDC* dc = serviceDC();
    if (!dc)
        return;
    dc->DPtoLP(&point);
    pressPoint_ = point;
    selectionShown_ = false;
    refresh();

    Icon* target = nullptr;
    Icon* first = firstSelectedIcon();
    if (first && (first == iconAt(point) || selectedHandlesFirst_)) {
        const POINT p = relativeToParent(first, point);
        if (first->hitHandle(*dc, p) != 0) {
            target = first;
        } else {
            SelectionBehaviour::setHitReference(nullptr);
            // The selected icon keeps the click at its own spot only if it has at least one of the
            // capability bits 0x001, 0x100 or 0x200; otherwise the ordinary search decides.
            if (first->hitTest(p) && (first->getCapabilities() & 0x301))
                target = first;
            else
                target = iconAt(point);
        }
    } else {
        SelectionBehaviour::setHitReference(nullptr);
        target = iconAt(point);
    }
    // Compared with target after the hooks below, because a hook may delete the icon; target may
    // be used only while the two still agree.
    menuTarget_ = target;

    selection_.beginUpdate();
    clearSelection();
    currentIcon_ = nullptr;
    createMenu();
    bool built = false;
    if (target) {
        selection_.select(target, true);
        // The update is closed before onRightClick, so the icon's hook runs with the new selection
        // in place.
        selection_.endUpdate();
        currentIcon_ = target;
        if (target->onRightClick(*dc, relativeToParent(target, point), flags) == contextMenuAnswer && menuTarget_ == target)
            built = target->prepareContextMenu(menu_.get()) != 0;
        if (menuTarget_ == target)
            target->contextMenuPrepared();
    } else {
        selection_.endUpdate();
        built = buildSlateMenu(menu_.get(), pressPoint_.x, pressPoint_.y);
    }
    if (built)
        showContextMenu(*dc, point, true);
    selectionShown_ = true;
    refresh();
}

void KrSlateCore::EvRButtonUp(UINT, POINT&) {}

// Tab moves the selection to the next top-level icon and wraps at the end. With nothing selected
// it selects nothing.
void KrSlateCore::keyPressed(UINT key, UINT, UINT)
{
    if (key != VK_TAB)
        return;
    selectionShown_ = false;
    refresh();
    Icon* current = firstSelectedIcon();
    selection_.beginUpdate();
    clearSelection();
    // Adding 1 before the cast below turns -1 into 0. With three icons, index 2 leads to 3 % 3 =
    // 0, the first icon again.
    const int index = current ? icons_.indexOf(current) : -1;
    if (current && !icons_.empty()) {
        // An icon inside a group starts the walk at the first top-level icon.
        Icon* next = icons_[(std::size_t(index + 1)) % icons_.size()];
        selection_.select(next, true);
    }
    selection_.endUpdate();
    selectionShown_ = true;
    refresh();
}

// Arrow keys move the selection by one grid cell in logical units, whether or not snapping or the
// grid display is on. A grid width of 0 gives steps of 1. Other keys return before anything is
// repainted.
void KrSlateCore::keyDown(UINT virtualKey, UINT, UINT)
{
    SIZE step{1, 1};
    if (gridSize_.cx != 0)
        step = gridSize_;
    LONG dx = 0, dy = 0;
    switch (virtualKey) {
    case VK_LEFT: dx = -step.cx; break;
    case VK_UP: dy = -step.cy; break;
    case VK_RIGHT: dx = step.cx; break;
    case VK_DOWN: dy = step.cy; break;
    default: return;
    }
    TDC* dc = serviceDC();
    if (!dc)
        return;
    selectionShown_ = false;
    refresh();
    moveSelectionBy(*dc, dx, dy);
    selectionShown_ = true;
    refresh();
}

void KrSlateCore::moveSelectionBy(TDC& dc, int dx, int dy)
{
    // One step of the undo history for the whole selection.
    ChangeManager* changes = ChangeManager::instance();
    changes->beginGroup();
    // Works on a copy from last to first and checks membership each time, because moving one icon
    // may take another out of the selection.
    const std::vector<Icon*> selected = selection_.selected();
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        if (selection_.contains(*it))
            (*it)->applyMove(dc, dx, dy);
    changes->endGroup();
}

// The core owns the record and replaces any earlier one. The returned pointer is valid until
// endDrag or the next beginDrag.
DragData* KrSlateCore::beginDrag(Pobject* payload)
{
    dragData_ = std::make_unique<DragData>(payload);
    return dragData_.get();
}

void KrSlateCore::endDrag()
{
    dragData_.reset();
}

// Tells the window under the pointer about the drag and shows its answer as the cursor. It needs a
// live dragData_. The target is expected to fill in accepted and cursor in the record while
// sendMessage runs, so both can be read right after it.
void KrSlateCore::sendDragNotifications(const POINT& devicePoint)
{
    if (!services_)
        return;
    DragData& drag = *dragData_;
    const POINT screen = services_->clientToScreen(devicePoint);
    HWND under = services_->slateWindowAt(screen);
    auto notify = [&](HWND window) {
        if (window)
            services_->sendMessage(window, dragCanAcceptMessage(), 0, LPARAM(&drag));
    };
    auto clientPoint = [&](HWND window) { return window ? services_->screenToClient(window, screen) : screen; };
    // A core that received the last message has converted point to its own logical units, so
    // previousPoint is what it needs to erase its outline.
    drag.previousPoint = drag.point;
    drag.accepted = false;
    if (drag.kind == DragData::NotSent) {
        drag.kind = DragData::Entered;
        drag.point = clientPoint(under);
        notify(under);
    } else if (under != drag.targetWindow) {
        // The old window hears Left before the new one hears Entered, so its outline is removed
        // while previousPoint still belongs to it.
        drag.kind = DragData::Left;
        drag.point = clientPoint(drag.targetWindow);
        notify(drag.targetWindow);
        drag.kind = DragData::Entered;
        drag.accepted = false;
        drag.point = clientPoint(under);
        notify(under);
    } else {
        drag.kind = DragData::Moving;
        drag.point = clientPoint(under);
        notify(under);
    }
    drag.targetWindow = under;
    if (drag.accepted)
        setCursor(drag.cursor);
    else
        setSystemCursor(IDC_NO);
}

// Sends Left so the target removes its feedback, then the drop message if accepted is set. As
// accepted is cleared first, a target that wants the drop must set it while answering Left. The
// record is destroyed in either case.
void KrSlateCore::dropDrag()
{
    if (dragData_ && services_) {
        DragData& drag = *dragData_;
        if (drag.kind == DragData::Entered || drag.kind == DragData::Moving) {
            drag.kind = DragData::Left;
            drag.previousPoint = drag.point;
            drag.accepted = false;
            if (drag.targetWindow)
                services_->sendMessage(drag.targetWindow, dragCanAcceptMessage(), 0, LPARAM(&drag));
        }
        if (drag.accepted && drag.targetWindow)
            services_->sendMessage(drag.targetWindow, dragDropMessage(), 0, LPARAM(&drag));
    }
    endDrag();
}

LRESULT KrSlateCore::handleDragMessage(UINT message, LPARAM lParam)
{
    // The message parameter is only compared with the live record and never dereferenced itself,
    // so a stale or foreign value is ignored.
    DragData* record = DragData::live();
    if (!record || lParam != LPARAM(record))
        return 0;
    // Converted in place, once per notification. Left and the drop that follows it are not
    // converted: point already holds the logical position from the last Entered or Moving.
    if (record->kind == DragData::Entered || record->kind == DragData::Moving)
        if (TDC* dc = serviceDC())
            dc->DPtoLP(&record->point);
    if (message == dragCanAcceptMessage())
        dragCanAccept(record);
    else if (message == dragDropMessage())
        dragDrop(record);
    return 0;
}

// Outlines are XORed: Entered draws one, Moving erases the previous one and draws the next, Left
// only erases. Erasing works only if getDragSize answers the same size throughout the drag.
void KrSlateCore::showDragFeedback(DragData* record)
{
    TDC* dc = serviceDC();
    if (!record || !dc)
        return;
    SIZE size;
    getDragSize(record, size);
    auto outline = [&](const POINT& p) { drawFocusRect(*dc, RECT{p.x, p.y, p.x + size.cx, p.y + size.cy}, 1); };
    if (record->kind == DragData::Moving || record->kind == DragData::Left)
        outline(record->previousPoint);
    if (record->kind == DragData::Entered || record->kind == DragData::Moving)
        outline(record->point);
}

// Bounds of {10,20,50,45} give 40 by 25. A payload that is not an icon, or a missing record, gives
// 0 by 0.
void KrSlateCore::getDragSize(DragData* record, SIZE& size)
{
    size = {0, 0};
    if (auto* icon = record ? dynamic_cast<Icon*>(record->getPayload()) : nullptr) {
        RECT b;
        icon->getBounds(b);
        size = {b.right - b.left, b.bottom - b.top};
    }
}

// The base refuses every drag, so the source shows the "no" cursor over it; a slate that takes
// drops overrides this together with dragDrop.
void KrSlateCore::dragCanAccept(DragData* record)
{
    if (record)
        record->accepted = false;
}

void KrSlateCore::dragDrop(DragData*) {}
