/*
 * Hosts a slate core in an OWL window. Messages and commands come in through the response table
 * and are forwarded behind a null check, because the core can go away before its window does; the
 * core reaches back through the services object made in init. SetupWindow prepares the memory
 * context that Paint needs for double buffering, and without it painting goes straight to the
 * window. KrScroller, attached only for a scrollable core, keeps the scroll bars in step with the
 * scroller's ranges and pages.
 */
#include "slate/host/KrOwlSlate.h"

#include "platform/owl/CommandEnabler.h"
#include "platform/window/ClientDC.h"
#include "slate/core/KrSlateCore.h"
#include "slate/host/OwlWindowServices.h"
#include "slate/host/SlateCommands.h"

#include <algorithm>

// Searched in this order; what is not here goes on to TWindow's table.
DEFINE_RESPONSE_TABLE1(KrOwlSlate, TWindow)
EV_WM_LBUTTONDBLCLK,
EV_WM_LBUTTONDOWN,
EV_WM_LBUTTONUP,
EV_WM_MOUSEMOVE,
EV_WM_RBUTTONDOWN,
EV_WM_RBUTTONUP,
EV_WM_SIZE,
EV_WM_MOVE,
EV_WM_MOVING,
EV_WM_CHAR,
EV_WM_DESTROYCLIPBOARD,
EV_WM_ACTIVATE,
EV_WM_MDIACTIVATE,
EV_WM_SETCURSOR,
EV_COMMAND(CM_EDITCUT, CmCut),
EV_COMMAND_ENABLE(CM_EDITCUT, CeCut),
EV_COMMAND(CM_EDITCOPY, CmCopy),
EV_COMMAND_ENABLE(CM_EDITCOPY, CeCopy),
EV_COMMAND(CM_EDITPASTE, CmPaste),
EV_COMMAND_ENABLE(CM_EDITPASTE, CePaste),
EV_COMMAND(CM_EDITDELETE, CmDelete),
EV_COMMAND_ENABLE(CM_EDITDELETE, CeDelete),
EV_COMMAND(CM_EDITUNDO, CmUndo),
EV_COMMAND_ENABLE(CM_EDITUNDO, CeUndo),
EV_COMMAND(CM_EDITREDO, CmRedo),
EV_COMMAND_ENABLE(CM_EDITREDO, CeRedo),
EV_COMMAND(CM_SENDTOBACK, CmSendToBack),
EV_COMMAND(CM_BRINGTOFRONT, CmBringToFront),
EV_COMMAND(CM_GRIDOPTIONS, CmGridOptions),
EV_COMMAND(CM_ALIGNLEFT, CmAlignLeft),
EV_COMMAND(CM_ALIGNCENTRE, CmAlignCentre),
EV_COMMAND(CM_ALIGNRIGHT, CmAlignRight),
EV_COMMAND_AND_ID_RANGE(CM_SLATEMENUFIRST, CM_SLATEMENULAST, menuCommand),
EV_WM_KEYDOWN,
END_RESPONSE_TABLE;

KrOwlSlate::KrOwlSlate(TWindow* parent, KrSlateCore* core, const char* title, bool ownsCore)
    : TWindow(parent, title)
{
    init(core, ownsCore);
}

KrOwlSlate::KrOwlSlate(TWindow* parent, KrSlateCore* core, const char* title, int x, int y, int width, int height,
                       bool ownsCore, TModule* module)
    : TWindow(parent, title, module)
{
    init(core, ownsCore);
    Attr.X = x;
    Attr.Y = y;
    Attr.W = width;
    Attr.H = height;
}

// Runs from both constructors while no window exists yet, so the style bits are in Attr by the
// time it is created. A null core is accepted: the window then gets no scroller and forwards
// nothing.
void KrOwlSlate::init(KrSlateCore* core, bool ownsCore)
{
    core_ = core;
    services_ = std::make_unique<OwlWindowServices>(this, ownsCore);
    // The core receives a bare pointer while this window keeps the ownership, so the destructor
    // has to take it back from a core that lives on.
    if (core_)
        core_->setServices(services_.get());
    Attr.Style |= SlateStyle;
    if (core_ && core_->isScrollable()) {
        Attr.Style |= ScrollStyle;
        // Starts with one-pixel units and empty ranges, so there is nothing to scroll until a
        // range is set.
        Scroller = new KrScroller(this, 1, 1, 0, 0);
    }
}

KrOwlSlate::~KrOwlSlate()
{
    // The bitmap is never left selected into the memory context between paints.
    memoryDC_.reset();
    offscreenBitmap_.reset();
    // Deletes an owned core, whose destruction detaches it from this window.
    services_.reset();
    // Still set when the core is not owned and so outlives the window; it must not keep a pointer
    // to the services just deleted.
    if (core_)
        core_->setServices(nullptr);
    core_ = nullptr;
}

bool KrOwlSlate::IdleAction(long idleCount)
{
    if (core_)
        core_->idleAction(idleCount);
    return TWindow::IdleAction(idleCount);
}

bool KrOwlSlate::CanClose() { return true; }

TResult KrOwlSlate::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // These two numbers are known only at run time, so they are compared here instead of standing
    // as fixed rows in the response table. The sender gets 0 with or without a core.
    if (message == dragCanAcceptMessage() || message == dragDropMessage()) {
        if (core_)
            core_->handleDragMessage(message, lParam);
        return 0;
    }
    return TWindow::DefWindowProc(message, wParam, lParam);
}

void KrOwlSlate::Paint(HDC hdc, bool, TRect&)
{
    TDC dc(hdc);
    RECT clip;
    dc.GetClipBox(clip);
    if (!core_)
        return;
    core_->followExtent();
    // The memory context exists only if the core was double-buffered when SetupWindow ran; a core
    // that turns it on later still paints directly.
    if (!core_->isDoubleBuffered() || !memoryDC_) {
        core_->setPageOrigin(dc);
        core_->paintContents(dc, false, clip);
        return;
    }
    const TRect client = GetClientRect();
    // After a resize the old bitmap no longer fits the client area; it is dropped here and made
    // again below, so steady painting reuses one bitmap.
    if (offscreenBitmap_ && (offscreenBitmap_->Width() != client.Width() || offscreenBitmap_->Height() != client.Height()))
        offscreenBitmap_.reset();
    if (!offscreenBitmap_) {
        TClientDC clientDC(GetHandle());
        // Created from the window's context because a fresh memory context holds a monochrome
        // bitmap, and a bitmap compatible with that would have no colour.
        offscreenBitmap_ = std::make_unique<TBitmap>(clientDC, client.Width(), client.Height());
    }
    if (!offscreenBitmap_->GetHandle())
        return; // an empty client area
    // The state is saved before the bitmap is selected, so the RestoreDC at the end puts back the
    // previous bitmap along with the origins. That leaves offscreenBitmap_ selected nowhere, and
    // GDI can delete it at the next resize.
    const int saved = memoryDC_->SaveDC();
    memoryDC_->SelectObject(*offscreenBitmap_);
    memoryDC_->SetViewportOrg(dc.GetViewportOrg());
    core_->setPageOrigin(*memoryDC_);
    // Device pixel for device pixel: the window's context need not have the page origin
    // the core just gave the memory context (a core without a scroller sets it only
    // while painting), so the clip and the copy go through device coordinates.
    RECT memoryClip = clip;
    // At one unit per pixel, with window origin 0 in the window's context and -50 in the memory
    // context, a clip edge at 10 is device pixel 10 and becomes -40 for the core.
    dc.LPtoDP(memoryClip);
    memoryDC_->DPtoLP(memoryClip);
    core_->paintContents(*memoryDC_, false, memoryClip);
    // BitBlt takes logical coordinates, so device pixel (0, 0) is expressed in each context's own
    // units. The whole client area is copied, and the window's clip region limits what changes on
    // screen.
    POINT to{0, 0}, from{0, 0};
    dc.DPtoLP(&to);
    memoryDC_->DPtoLP(&from);
    dc.BitBlt(to.x, to.y, client.Width(), client.Height(), *memoryDC_, from.x, from.y, SRCCOPY);
    memoryDC_->RestoreDC(saved);
}

// The name is kept in className_ so that the returned pointer stays good after this call. A name
// fetched earlier is still used once the core has gone; with none at all the base class's name
// applies.
const char* KrOwlSlate::GetClassName()
{
    if (core_)
        className_ = core_->windowClassName();
    return className_.empty() ? TWindow::GetClassName() : className_.c_str();
}

void KrOwlSlate::GetWindowClass(WNDCLASSA& windowClass)
{
    TWindow::GetWindowClass(windowClass);
    // CS_OWNDC gives the window one private context whose origins last between uses, and without
    // CS_DBLCLKS no double-click message would arrive. The two redraw flags invalidate the whole
    // client area when its size changes.
    windowClass.style = CS_OWNDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    // With no background brush Windows does not fill the area before painting, which avoids
    // flicker but means that painting must cover the background itself.
    windowClass.hbrBackground = nullptr;
}

void KrOwlSlate::SetupWindow()
{
    TWindow::SetupWindow();
    // Anything left from an earlier creation of the window goes first, so the memory context
    // belongs to the present window and exists only if the core is double-buffered now.
    offscreenBitmap_.reset();
    memoryDC_.reset();
    if (!core_)
        return;
    if (core_->isDoubleBuffered()) {
        TClientDC clientDC(GetHandle());
        memoryDC_ = std::make_unique<TMemoryDC>(clientDC);
    }
    // Comes last, when the handle and any memory context are ready for the core to use.
    core_->setupWindow();
}

// --- rows that go to the core directly

void KrOwlSlate::EvLButtonDblClk(UINT modKeys, const TPoint& point)
{
    // The core gets a copy, so the caller's point stays unchanged whatever the core does with it.
    // The condition of the if is core_; p is only declared there. The other mouse handlers follow
    // the same pattern.
    if (TPoint p = point; core_)
        core_->EvLButtonDblClk(modKeys, p);
}

void KrOwlSlate::EvLButtonDown(UINT modKeys, const TPoint& point)
{
    if (TPoint p = point; core_)
        core_->EvLButtonDown(modKeys, p);
}

void KrOwlSlate::EvLButtonUp(UINT modKeys, const TPoint& point)
{
    if (TPoint p = point; core_)
        core_->EvLButtonUp(modKeys, p);
}

void KrOwlSlate::EvMouseMove(UINT modKeys, const TPoint& point)
{
    if (TPoint p = point; core_)
        core_->EvMouseMove(modKeys, p);
}

void KrOwlSlate::EvRButtonDown(UINT modKeys, const TPoint& point)
{
    if (TPoint p = point; core_)
        core_->EvRButtonDown(modKeys, p);
}

void KrOwlSlate::EvRButtonUp(UINT modKeys, const TPoint& point)
{
    if (TPoint p = point; core_)
        core_->EvRButtonUp(modKeys, p);
}

void KrOwlSlate::EvSize(UINT sizeType, const TSize& size)
{
    // The base class takes in the new size before the core reacts to it.
    TWindow::EvSize(sizeType, size);
    if (core_)
        core_->windowResized(sizeType, size);
}

void KrOwlSlate::CeCut(TCommandEnabler& enabler)
{
    // Without a core the enabler is left untouched, here and in the other enabling handlers.
    if (core_)
        core_->enableIfSelection(enabler);
}

// --- the window's own operations

void KrOwlSlate::hook1(int) {}

void KrOwlSlate::hook2(int) {}

void KrOwlSlate::EvActivate(UINT state, bool minimized, HWND other)
{
    TWindow::EvActivate(state, minimized, other);
    if (core_)
        core_->activate(state);
}

void KrOwlSlate::EvMDIActivate(HWND activated, HWND deactivated)
{
    if (core_)
        core_->mdiActivate(activated, deactivated);
}

bool KrOwlSlate::EvSetCursor(HWND window, UINT hitTest, UINT mouseMessage)
{
    // Returning true tells Windows that the cursor is settled, so the class cursor does not
    // replace one set through setSystemCursor. Borders, title and scroll bars keep the default
    // handling.
    if (hitTest == HTCLIENT)
        return true;
    return TWindow::EvSetCursor(window, hitTest, mouseMessage);
}

bool KrOwlSlate::buildContextMenu(HMENU menu, int x, int y) { return core_ && core_->buildContextMenu(menu, x, y); }

// False without a core, in which case the icon has been handed to nobody.
bool KrOwlSlate::addIcon(Icon* icon) { return core_ && core_->addIcon(icon, true); }

void KrOwlSlate::clearAll()
{
    if (core_)
        core_->clearAll();
}

void KrOwlSlate::refreshPage()
{
    if (core_)
        core_->refreshPage();
}

// Serves the whole id range from CM_SLATEMENUFIRST to CM_SLATEMENULAST; the id tells the core
// which entry was chosen.
void KrOwlSlate::menuCommand(UINT id)
{
    if (core_)
        core_->menuCommand(int(id));
}

void KrOwlSlate::subjectUpdate(UpdateData* update)
{
    if (core_)
        core_->subjectUpdate(update);
}

void KrOwlSlate::observeSubject(Subject* subject)
{
    if (core_)
        core_->observeSubject(subject);
}

void KrOwlSlate::coreHook()
{
    if (core_)
        core_->coreHook();
}

bool KrOwlSlate::clipboardAction(int mode) { return core_ && core_->clipboardCopy(mode); }

void KrOwlSlate::CmCut()
{
    if (core_)
        core_->cut();
}

void KrOwlSlate::CmCopy()
{
    if (core_)
        core_->copy();
}

void KrOwlSlate::CeCopy(TCommandEnabler& enabler)
{
    if (core_)
        core_->enableIfSelection(enabler);
}

void KrOwlSlate::CmPaste()
{
    if (core_)
        core_->paste();
}

void KrOwlSlate::CePaste(TCommandEnabler& enabler)
{
    if (core_)
        core_->enableIfPastable(enabler);
}

void KrOwlSlate::CmDelete()
{
    if (core_)
        core_->deleteSelection();
}

void KrOwlSlate::CeDelete(TCommandEnabler& enabler)
{
    if (core_)
        core_->enableIfDeletable(enabler);
}

void KrOwlSlate::CmUndo()
{
    if (core_)
        core_->undo();
}

void KrOwlSlate::CeUndo(TCommandEnabler& enabler)
{
    if (core_)
        enabler.Enable(core_->canUndo());
}

void KrOwlSlate::CmRedo()
{
    if (core_)
        core_->redo();
}

void KrOwlSlate::CeRedo(TCommandEnabler& enabler)
{
    if (core_)
        enabler.Enable(core_->canRedo());
}

void KrOwlSlate::CmGridOptions()
{
    if (core_)
        core_->gridOptions();
}

void KrOwlSlate::CmAlignCentre()
{
    if (core_)
        core_->alignCentre();
}

void KrOwlSlate::CmAlignLeft()
{
    if (core_)
        core_->alignLeft();
}

void KrOwlSlate::CmAlignRight()
{
    if (core_)
        core_->alignRight();
}

void KrOwlSlate::CmBringToFront()
{
    if (core_)
        core_->bringToFront();
}

void KrOwlSlate::CmSendToBack()
{
    if (core_)
        core_->sendToBack();
}

void KrOwlSlate::setPageSize(int width, int height, bool atOrigin)
{
    if (core_)
        core_->setPageSize(width, height, atOrigin);
}

void KrOwlSlate::removeIcon(Icon* icon)
{
    if (core_)
        core_->removeIcon(icon);
}

// Windows sends this to the clipboard's owner when the clipboard is emptied, so the core learns
// that what it put there has been discarded.
void KrOwlSlate::EvDestroyClipboard()
{
    if (core_)
        core_->clipboardDestroyed();
}

void KrOwlSlate::EvMove(const TPoint& origin)
{
    // Here the core is told before the base class, the reverse of EvSize.
    if (core_)
        core_->windowMoved(origin);
    TWindow::EvMove(origin);
}

bool KrOwlSlate::EvMoving(UINT side, TRect& rect)
{
    RECT copy = rect;
    return core_ && core_->windowMoving(int(side), copy);
}

void KrOwlSlate::EvChar(UINT key, UINT repeatCount, UINT flags)
{
    // The base class sees the key as well, even when the core has acted on it; EvKeyDown does the
    // same.
    if (core_)
        core_->keyPressed(key, repeatCount, flags);
    TWindow::EvChar(key, repeatCount, flags);
}

int KrOwlSlate::windowKind() { return core_ ? core_->windowKind() : 0; }

void KrOwlSlate::drawPageBorder(TDC& dc)
{
    if (core_)
        core_->drawPageBorder(dc);
}

void KrOwlSlate::drawGrid(TDC& dc, const RECT& clip, const SIZE& extent)
{
    if (core_)
        core_->drawGrid(dc, clip, extent);
}

void KrOwlSlate::EvKeyDown(UINT key, UINT repeatCount, UINT flags)
{
    if (core_)
        core_->keyDown(key, repeatCount, flags);
    TWindow::EvKeyDown(key, repeatCount, flags);
}

void KrOwlSlate::setGridVisible(bool visible)
{
    if (core_)
        core_->setGridVisible(visible);
}

// --- scroller

KrScroller::KrScroller(TWindow* window, int xUnit, int yUnit, long xRange, long yRange)
    : TScroller(window, xUnit, yUnit, xRange, yRange)
{
    // Keeps TScroller from scrolling by itself while the mouse is dragged outside the window.
    AutoMode = false;
}

void KrScroller::SetSBarRange()
{
    // Setting a range can show or hide a bar, which resizes the client area and can lead back here
    // before SetScrollInfo returns. The counter turns such inner calls into no-ops, so the outer
    // one finishes undisturbed.
    if (nesting_ != 0)
        return;
    ++nesting_;
    if (Window && Window->GetHandle()) {
        const auto update = [this](int bar, long range, long page) {
            SCROLLINFO now;
            now.fMask = SIF_RANGE | SIF_PAGE;
            ::GetScrollInfo(Window->GetHandle(), bar, &now);
            // Positions count from 0, so a range of 500 gives a maximum of 499. An empty range
            // would give -1 and is raised to 0, and a huge one stops at MaxBarPosition.
            const int maximum = int(std::clamp(range - 1, 0L, long(MaxBarPosition)));
            // An unchanged bar is left alone, which saves a redraw and the resizing that a change
            // may set off.
            if (now.nMax == maximum && now.nMin == 0 && now.nPage == UINT(page))
                return;
            SCROLLINFO info;
            // The position is left out of the mask, so the thumb is not set here;
            // updateBarPositions follows once both ranges stand.
            info.fMask = SIF_RANGE | SIF_PAGE;
            info.nMin = 0;
            info.nMax = maximum;
            info.nPage = UINT(page);
            ::SetScrollInfo(Window->GetHandle(), bar, &info, TRUE);
        };
        if (HasHScrollBar)
            update(SB_HORZ, XRange, XPage);
        // The handle is tested again because messages sent during the horizontal update may have
        // destroyed the window. YRange and YPage are read only now, after a horizontal bar that
        // came or went may have changed the client height.
        if (HasVScrollBar && Window->GetHandle())
            update(SB_VERT, YRange, YPage);
        if (Window->GetHandle())
            updateBarPositions();
    }
    --nesting_;
}
