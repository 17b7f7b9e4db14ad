#pragma once
// Scrolling a window's contents in units: positions 0 .. Range - Page (the last page
// ends at the last unit), one unit XUnit by YUnit pixels. The window's scroll bars show
// the positions; their positions are 16-bit in the scroll messages, so a range beyond
// 32767 is scaled onto the bar: the bar's last position stands for the last scroll
// position, whatever range the bar was given (SetSBarRange may be overridden), and
// every position in between maps proportionally both ways.

#include "platform/gdi/Gdi.h"
#include "platform/owl/Geometry.h"
#include "platform/window/WindowMessages.h"

class TWindow;

class TScroller {
public:
    TScroller(TWindow* window, int xUnit, int yUnit, long xRange, long yRange);
    virtual ~TScroller() = default;
    TScroller(const TScroller&) = delete;
    TScroller& operator=(const TScroller&) = delete;

    void SetUnits(int xUnit, int yUnit);
    // Ranges in units (below 0: 0); positions are clamped to them; the bars follow.
    virtual void SetRange(long xRange, long yRange);
    // Units per page from the window's client area: max(1, (client + 1) / unit - 1).
    virtual void SetPageSize();
    // The extent in units, as the window's content reports it; the bars follow.
    void SetTotalRangeOfUnits(long xTotalUnits, long yTotalUnits);
    // Gives the window's bars range, page and position.
    virtual void SetSBarRange();

    virtual void ScrollTo(long x, long y);
    void ScrollBy(long dx, long dy) { ScrollTo(XPos + dx, YPos + dy); }
    virtual void HScroll(UINT scrollCode, int thumbPos);
    virtual void VScroll(UINT scrollCode, int thumbPos);

    // Around a paint: the device context's origin moves by the scroll offset (AutoOrg),
    // and the rectangle becomes logical.
    virtual void BeginView(HDC dc, TRect& rect);
    virtual void EndView() {}

    long MaxXPos() const { return XRange > XPage ? XRange - XPage : 0; }
    long MaxYPos() const { return YRange > YPage ? YRange - YPage : 0; }
    // Scroll position <-> bar position through the window's bar (see the file comment).
    int XScrollValue(long rangeUnit) const { return toBar(SB_HORZ, rangeUnit, MaxXPos()); }
    int YScrollValue(long rangeUnit) const { return toBar(SB_VERT, rangeUnit, MaxYPos()); }
    long XRangeValue(int scrollUnit) const { return fromBar(SB_HORZ, scrollUnit, MaxXPos()); }
    long YRangeValue(int scrollUnit) const { return fromBar(SB_VERT, scrollUnit, MaxYPos()); }

    TWindow* Window;
    long XPos = 0, YPos = 0;
    long XRange, YRange;
    int XUnit, YUnit;
    long XLine = 1, YLine = 1;
    long XPage = 1, YPage = 1;
    long XTotalUnits = 0, YTotalUnits = 0;
    bool AutoMode = true;
    bool TrackMode = true;
    bool AutoOrg = true;
    bool HasHScrollBar;
    bool HasVScrollBar;

    static constexpr int MaxBarPosition = 32767;

protected:
    // Puts the bars' thumbs where the scroll positions are.
    void updateBarPositions();

private:
    int barMaxPos(int bar) const;
    int toBar(int bar, long pos, long maxPos) const;
    long fromBar(int bar, int barPos, long maxPos) const;
};
