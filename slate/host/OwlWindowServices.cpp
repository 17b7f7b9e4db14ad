/*
 * Forwards a slate core's requests to the host window and its scroller, keeping no state of its
 * own beyond the window pointer and the base class's ownership flag. The core is looked up through
 * the window at each call, so after detachCore the fitting and centring requests find no core and
 * do nothing. Scroll positions, ranges and pages are in scroller units, while the core's extent
 * and the client area are divided by the units first, so units must be set and non-zero before a
 * fit or a centring.
 */
#include "slate/host/OwlWindowServices.h"

#include "model/scripts/ScriptMessages.h"
#include "platform/owl/Scroller.h"
#include "platform/text/Gb2312.h"
#include "platform/window/ClientDC.h"
#include "platform/window/Messaging.h"
#include "slate/core/KrSlateCore.h"
#include "slate/host/GridOptionsDlg.h"
#include "slate/host/KrOwlSlate.h"

#include <algorithm>

OwlWindowServices::OwlWindowServices(KrOwlSlate* window, bool ownsCore)
    : WindowServices(ownsCore)
    , window_(window)
{
}

OwlWindowServices::~OwlWindowServices()
{
    // KrOwlSlate declares services_ after core_, so its members are destroyed in an order that
    // keeps core_ readable here; swapping the two would break this. After detachCore the pointer
    // is null and nothing is done.
    if (KrSlateCore* core = window_->core_) {
        // A core that is not owned may outlive the window, so its pointer to these services is
        // cleared rather than left dangling.
        if (ownsCore())
            delete core; // detaches itself from the window
        else
            core->setServices(nullptr);
    }
}

// Cuts only the window's link: the core is neither deleted nor told, and the destructor will no
// longer touch it.
void OwlWindowServices::detachCore() { window_->core_ = nullptr; }

// False means that the window has no handle, so nothing was marked for repainting.
bool OwlWindowServices::invalidateAll()
{
    if (!window_->GetHandle())
        return false;
    window_->Invalidate(true);
    return true;
}

HWND OwlWindowServices::getHandle() { return window_->GetHandle(); }

TWindow* OwlWindowServices::getWindow() { return window_; }

void OwlWindowServices::showGridOptions(KrSlateCore* core) { GridOptionsDlg(window_, core).Execute(); }

void OwlWindowServices::showAlignmentDialog(int)
{
    messageBox((gbText(u8"对齐 dlg 不在这里。联系 ") + scriptSupportAddress()).c_str(), nullptr, MB_OK);
}

void OwlWindowServices::showFontDialog(int, int)
{
    messageBox((gbText(u8"字体 dlg 不在这里。联系 ") + scriptSupportAddress()).c_str(), nullptr, MB_OK);
}

void OwlWindowServices::setTitle(const std::string& text) { window_->SetCaption(text.c_str()); }

void OwlWindowServices::updateWindow() { window_->UpdateWindow(); }
void OwlWindowServices::showDrawing()
{
    if (HWND handle = window_->GetHandle())
        showWindowDrawing(handle);
}

void OwlWindowServices::captureMouse() { window_->SetCapture(); }

void OwlWindowServices::releaseMouse() { window_->ReleaseCapture(); }

TScroller* OwlWindowServices::scroller() const { return window_->Scroller; }

TScroller* OwlWindowServices::scrollerAndExtent(SIZE& extent) const
{
    KrSlateCore* core = window_->core_;
    TScroller* s = scroller();
    if (!core || !s)
        return nullptr;
    // Callers pass an uninitialised SIZE and must test the returned pointer before they read it.
    core->getExtent(extent);
    return s;
}

void OwlWindowServices::fitScrollRange()
{
    SIZE extent;
    TScroller* s = scrollerAndExtent(extent);
    if (!s)
        return;
    s->SetTotalRangeOfUnits(extent.cx, extent.cy);
    // Rounds up to whole units: with a unit of 10, an extent of 95 gives 94 / 10 + 1 = 10. The
    // lower limit keeps a negative extent from giving a negative range.
    const long xRange = std::max(0L, long((extent.cx - 1) / s->XUnit + 1));
    const long yRange = std::max(0L, long((extent.cy - 1) / s->YUnit + 1));
    const TRect client = window_->GetClientRect();
    // A page is one unit short of the client area, so paging keeps some overlap: 300 pixels at a
    // unit of 10 give 301 / 10 - 1 = 29. A client area smaller than two units would give 0 or
    // less, hence the minimum of 1.
    s->XPage = std::max(1L, long((client.Width() + 1) / s->XUnit - 1));
    s->YPage = std::max(1L, long((client.Height() + 1) / s->YUnit - 1));
    setScrollRange(xRange, yRange);
}

void OwlWindowServices::setScrollUnits(int x, int y)
{
    if (TScroller* s = scroller())
        s->SetUnits(x, y);
}

bool OwlWindowServices::hasScroller() { return scroller() != nullptr; }

void OwlWindowServices::scrollTo(const POINT& point)
{
    if (TScroller* s = scroller())
        s->ScrollTo(point.x, point.y);
}

void OwlWindowServices::centreView()
{
    SIZE extent;
    TScroller* s = scrollerAndExtent(extent);
    if (!s)
        return;
    const TRect client = window_->GetClientRect();
    // Half of what does not fit, in units: an extent of 1000 in a client area of 300 with a unit
    // of 10 scrolls to 700 / 2 / 10 = 35. An extent smaller than the client area gives zero or a
    // negative position, which is left to ScrollTo.
    s->ScrollTo((extent.cx - client.Width()) / 2 / s->XUnit, (extent.cy - client.Height()) / 2 / s->YUnit);
}

void OwlWindowServices::closeWindow()
{
    // The slate is a child window, so the request goes to the parent that frames it; only a slate
    // without a parent is closed itself.
    TWindow* target = window_->Parent ? window_->Parent : window_;
    target->CloseWindow(0);
}

void OwlWindowServices::bringToTop()
{
    TWindow* target = window_->Parent ? window_->Parent : window_;
    target->BringWindowToTop();
}

RECT OwlWindowServices::clientRect() { return window_->GetClientRect(); }

POINT OwlWindowServices::clientToScreen(POINT client)
{
    TPoint p(client);
    window_->ClientToScreen(p);
    return p;
}

// Converts for the window passed in, not for this host, so a point can be mapped into another
// slate.
POINT OwlWindowServices::screenToClient(HWND window, POINT screen)
{
    ::ScreenToClient(window, &screen);
    return screen;
}

HWND OwlWindowServices::slateWindowAt(POINT screen)
{
    // Climbs from the window under the point to the nearest enclosing slate, so a control inside a
    // slate still yields that slate. A null from GetWindowPtr ends the walk at once.
    for (TWindow* w = GetWindowPtr(::WindowFromPoint(screen)); w; w = w->Parent)
        if (dynamic_cast<KrOwlSlate*>(w))
            return w->GetHandle();
    return nullptr;
}

LRESULT OwlWindowServices::sendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(window, message, wParam, lParam);
}

void OwlWindowServices::getScrollUnits(int& x, int& y)
{
    // Without a scroller x and y keep the caller's values, so the caller must preset them.
    if (TScroller* s = scroller()) {
        x = s->XUnit;
        y = s->YUnit;
    }
}

void OwlWindowServices::getTotalUnits(long& x, long& y)
{
    if (TScroller* s = scroller()) {
        x = s->XTotalUnits;
        y = s->YTotalUnits;
    }
}

void OwlWindowServices::setTotalUnits(long x, long y)
{
    if (TScroller* s = scroller()) {
        s->SetTotalRangeOfUnits(x, y);
        // The bars are updated after the new totals are stored.
        s->SetSBarRange();
    }
}

void OwlWindowServices::setScrollRange(long x, long y)
{
    if (TScroller* s = scroller())
        s->SetRange(x, y);
}

bool OwlWindowServices::invalidateDeviceRect(const RECT& deviceRect, bool erase)
{
    if (!window_->GetHandle())
        return false;
    window_->InvalidateRect(deviceRect, erase);
    return true;
}

std::unique_ptr<TDC> OwlWindowServices::createDC() { return std::make_unique<TClientDC>(window_->GetHandle()); }
