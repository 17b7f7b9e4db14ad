#pragma once
// The timeline's scroller: horizontally by pixels, vertically by whole rows, so that the
// track list's labels always stand beside their bars. The vertical range is extended
// to end on a row boundary, so the last row can be scrolled fully into view. Every move
// of the position, whatever its cause, is reported, so the ruler and the track list
// follow the bars.

#include "slate/host/KrOwlSlate.h"

#include <functional>

class TimelineScroller : public KrScroller {
public:
    // moved: called after the position changed.
    TimelineScroller(TWindow* window, std::function<void()> moved);

    void SetRange(long xRange, long yRange) override;
    // The vertical position goes to the nearest row boundary within the range.
    void ScrollTo(long x, long y) override;
    // A page is the whole rows the view shows (at least one).
    void VScroll(UINT scrollCode, int thumbPos) override;

    // One notch of the wheel: a row vertically, a second sideways.
    void scrollByWheel(int notches, bool sideways);

private:
    std::function<void()> moved_;
};
