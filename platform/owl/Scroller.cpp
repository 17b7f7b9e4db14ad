/*
 * Keeps a window's scroll position in units and carries it to the picture, to the scroll bars and
 * back from them. HScroll and VScroll turn bar messages into ScrollTo, which clamps the position,
 * moves or invalidates the picture and then sets the thumbs; BeginView applies the same offset to
 * a paint. SetSBarRange gives the bars their range and page, and the conversions read both back
 * from the bar, so the page size must be known before the bars are set. Without a window handle
 * the position still changes, but the bars are left alone.
 */
#include "platform/owl/Scroller.h"

#include "platform/owl/Window.h"
#include "platform/window/WindowApi.h"

#include <algorithm>
#include <cstdint>

namespace {

// a * b / c rounded to nearest, in 64 bits (c > 0).
long scaled(long a, long b, long c)
{
    // The product of two longs may not fit where long has 32 bits. Adding c / 2 turns the
    // truncating division into rounding for products that are not negative.
    const std::int64_t product = std::int64_t(a) * b;
    return long((product + c / 2) / c);
}

} // namespace

// Units are raised to at least 1 because SetPageSize divides by them. The bar flags are read from
// the style once, so a style changed later is not noticed.
TScroller::TScroller(TWindow* window, int xUnit, int yUnit, long xRange, long yRange)
    : Window(window)
    , XRange(std::max(0L, xRange))
    , YRange(std::max(0L, yRange))
    , XUnit(std::max(1, xUnit))
    , YUnit(std::max(1, yUnit))
    , HasHScrollBar(window && (window->Attr.Style & WS_HSCROLL))
    , HasVScrollBar(window && (window->Attr.Style & WS_VSCROLL))
{
}

void TScroller::SetUnits(int xUnit, int yUnit)
{
    XUnit = std::max(1, xUnit);
    YUnit = std::max(1, yUnit);
    // The page is counted in units, so it has to be worked out again before the bars receive it.
    SetPageSize();
    SetSBarRange();
}

void TScroller::SetRange(long xRange, long yRange)
{
    XRange = std::max(0L, xRange);
    YRange = std::max(0L, yRange);
    SetSBarRange();
    // Moving to the current position clamps it to the new range and, when it has to change, shifts
    // the picture too.
    ScrollTo(XPos, YPos);
}

void TScroller::SetPageSize()
{
    if (!Window || !Window->GetHandle())
        return;
    const TRect client = Window->GetClientRect();
    // A client 100 pixels wide with a unit of 16 gives 101 / 16 - 1 = 5 units. A client smaller
    // than two units still gives a page of 1.
    XPage = std::max(1L, long((client.Width() + 1) / XUnit - 1));
    YPage = std::max(1L, long((client.Height() + 1) / YUnit - 1));
}

void TScroller::SetTotalRangeOfUnits(long xTotalUnits, long yTotalUnits)
{
    XTotalUnits = xTotalUnits;
    YTotalUnits = yTotalUnits;
    SetSBarRange();
}

void TScroller::SetSBarRange()
{
    if (!Window || !Window->GetHandle())
        return;
    const auto setBar = [this](int bar, long range, long page) {
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_PAGE;
        if (range - 1 > MaxBarPosition) {
            info.nMax = MaxBarPosition;
            // The page shrinks in the same proportion as the range. For a range of 100000 and a
            // page of 100, nMax is 32767 and nPage is 33.
            info.nPage = UINT(std::max(1L, scaled(page, MaxBarPosition, range - 1)));
        } else {
            info.nMax = int(std::max(0L, range - 1));
            info.nPage = UINT(page);
        }
        ::SetScrollInfo(Window->GetHandle(), bar, &info, TRUE);
    };
    if (HasHScrollBar)
        setBar(SB_HORZ, XRange, XPage);
    if (HasVScrollBar)
        setBar(SB_VERT, YRange, YPage);
    updateBarPositions();
}

int TScroller::barMaxPos(int bar) const
{
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    if (!Window || !::GetScrollInfo(Window->GetHandle(), bar, &info))
        return -1;
    // A bar with a page stops where the page's end meets nMax: nMax 99 and nPage 10 give 90, which
    // is also Range - Page for a range of 100.
    const int top = info.nPage ? info.nMax - int(info.nPage) + 1 : info.nMax;
    return std::max(info.nMin, top);
}

int TScroller::toBar(int bar, long pos, long maxPos) const
{
    const int barMax = barMaxPos(bar);
    // Without bar data, or with a bar as long as the range, positions pass unchanged.
    if (barMax < 0 || barMax == maxPos)
        return int(pos);
    if (maxPos <= 0 || barMax == 0)
        return 0;
    // With a range of 100000 and a page of 100, maxPos is 99900 and barMax 32735, so position
    // 49950 becomes 16368. Converting back gives 49952, since one bar step covers about three
    // units.
    return int(scaled(pos, barMax, maxPos));
}

long TScroller::fromBar(int bar, int barPos, long maxPos) const
{
    const int barMax = barMaxPos(bar);
    if (barMax < 0 || barMax == maxPos)
        return barPos;
    if (barMax <= 0)
        return 0;
    return std::clamp(scaled(barPos, maxPos, barMax), 0L, maxPos);
}

void TScroller::updateBarPositions()
{
    if (!Window || !Window->GetHandle())
        return;
    if (HasHScrollBar)
        Window->SetScrollPos(SB_HORZ, XScrollValue(XPos));
    if (HasVScrollBar)
        Window->SetScrollPos(SB_VERT, YScrollValue(YPos));
}

void TScroller::ScrollTo(long x, long y)
{
    const long newX = std::clamp(x, 0L, MaxXPos());
    const long newY = std::clamp(y, 0L, MaxYPos());
    if (newX != XPos || newY != YPos) {
        // The picture moves against the position: going from 10 to 12 with a unit of 8 gives -16
        // pixels.
        const std::int64_t dx = std::int64_t(XPos - newX) * XUnit;
        const std::int64_t dy = std::int64_t(YPos - newY) * YUnit;
        XPos = newX;
        YPos = newY;
        if (Window && Window->GetHandle()) {
            const TRect client = Window->GetClientRect();
            // A shift by the whole client or more leaves no pixels to reuse.
            if (dx <= -client.Width() || dx >= client.Width() || dy <= -client.Height() || dy >= client.Height())
                Window->Invalidate(true);
            else
                Window->ScrollWindow(int(dx), int(dy));
        }
    }
    // This also runs when the position did not change, which puts a dragged thumb back in its
    // place.
    updateBarPositions();
}

void TScroller::HScroll(UINT scrollCode, int thumbPos)
{
    // A tracking position of 70000 arrives as 4464, its low 16 bits, and is then replaced by the
    // full value. When the low bits differ, the message's value stands.
    SCROLLINFO info;
    info.fMask = SIF_TRACKPOS;
    // The message carries 16 bits; the bar keeps the whole tracking position.
    if (Window && ::GetScrollInfo(Window->GetHandle(), SB_HORZ, &info) && (info.nTrackPos & 0xFFFF) == thumbPos)
        thumbPos = info.nTrackPos;
    switch (scrollCode) {
    case SB_LINELEFT: ScrollBy(-XLine, 0); break;
    case SB_LINERIGHT: ScrollBy(XLine, 0); break;
    case SB_PAGELEFT: ScrollBy(-XPage, 0); break;
    case SB_PAGERIGHT: ScrollBy(XPage, 0); break;
    case SB_LEFT: ScrollTo(0, YPos); break;
    case SB_RIGHT: ScrollTo(MaxXPos(), YPos); break;
    case SB_THUMBPOSITION: ScrollTo(XRangeValue(thumbPos), YPos); break;
    case SB_THUMBTRACK:
        // With TrackMode off the picture waits for SB_THUMBPOSITION.
        if (TrackMode)
            ScrollTo(XRangeValue(thumbPos), YPos);
        break;
    default: break;
    }
}

void TScroller::VScroll(UINT scrollCode, int thumbPos)
{
    SCROLLINFO info;
    info.fMask = SIF_TRACKPOS;
    // The message carries 16 bits; the bar keeps the whole tracking position.
    if (Window && ::GetScrollInfo(Window->GetHandle(), SB_VERT, &info) && (info.nTrackPos & 0xFFFF) == thumbPos)
        thumbPos = info.nTrackPos;
    switch (scrollCode) {
    case SB_LINEUP: ScrollBy(0, -YLine); break;
    case SB_LINEDOWN: ScrollBy(0, YLine); break;
    case SB_PAGEUP: ScrollBy(0, -YPage); break;
    case SB_PAGEDOWN: ScrollBy(0, YPage); break;
    case SB_TOP: ScrollTo(XPos, 0); break;
    case SB_BOTTOM: ScrollTo(XPos, MaxYPos()); break;
    case SB_THUMBPOSITION: ScrollTo(XPos, YRangeValue(thumbPos)); break;
    case SB_THUMBTRACK:
        if (TrackMode)
            ScrollTo(XPos, YRangeValue(thumbPos));
        break;
    default: break;
    }
}

void TScroller::BeginView(HDC dc, TRect& rect)
{
    if (!AutoOrg)
        return;
    // At position 5 with a unit of 8 the offset is 40 pixels: the origin goes to -40 and a paint
    // rectangle starting at 0 starts at 40 in logical coordinates.
    const int x = int(XPos * XUnit);
    const int y = int(YPos * YUnit);
    SetViewportOrgEx(dc, -x, -y, nullptr);
    rect = rect.OffsetBy(x, y);
}
