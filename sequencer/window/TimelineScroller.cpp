/*
 * Keeps vertical scrolling on row boundaries: SetRange pads the range, ScrollTo rounds the
 * position and reports real changes through moved_, and VScroll pages by whole rows.
 */
#include "sequencer/window/TimelineScroller.h"

#include "sequencer/core/TimelineScale.h"

#include <algorithm>

namespace {

constexpr long row = TimelineScale::RowHeight;

long roundUpToRow(long pixels) { return (pixels + row - 1) / row * row; }

} // namespace

TimelineScroller::TimelineScroller(TWindow* window, std::function<void()> moved)
    : KrScroller(window, 1, 1, 0, 0)
    , moved_(std::move(moved))
{
    YLine = row;
}

void TimelineScroller::SetRange(long xRange, long yRange)
{
    // Only the part beyond the page is rounded: were a row 20 pixels, a page of 95 and a range of
    // 130 would give 95 + 40 = 135.
    if (yRange > YPage)
        yRange = YPage + roundUpToRow(yRange - YPage);
    KrScroller::SetRange(xRange, yRange);
}

void TimelineScroller::ScrollTo(long x, long y)
{
    const long maxY = MaxYPos();
    // Half a row rounds up; the outer min keeps the result in range when maxY is no multiple of a
    // row.
    const long rowY = std::min((std::clamp(y, 0L, maxY) + row / 2) / row * row, maxY);
    const long oldX = XPos, oldY = YPos;
    KrScroller::ScrollTo(x, rowY);
    if ((XPos != oldX || YPos != oldY) && moved_)
        moved_();
}

void TimelineScroller::VScroll(UINT scrollCode, int thumbPos)
{
    const long page = std::max(row, YPage / row * row);
    switch (scrollCode) {
    case SB_PAGEUP: ScrollBy(0, -page); break;
    case SB_PAGEDOWN: ScrollBy(0, page); break;
    default: KrScroller::VScroll(scrollCode, thumbPos); break;
    }
}

void TimelineScroller::scrollByWheel(int notches, bool sideways)
{
    // A wheel turned forward (away from the user) scrolls back.
    if (sideways)
        ScrollBy(-long(notches) * TimelineScale::PixelsPerSecond, 0);
    else
        ScrollBy(0, -long(notches) * row);
}
