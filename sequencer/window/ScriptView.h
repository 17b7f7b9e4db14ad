#pragma once
// The timeline window of the sequencer pane: a slate window over its own timeline core
// (which it owns), with both scroll bars. Scrolling it, by the bars, the wheel or the
// sequencer, moves the ruler (horizontally) and the track list (vertically) with it;
// vertically it scrolls by whole rows.

#include "slate/host/KrOwlSlate.h"

class ScriptSlateCore;
class SequencerWindow;
class TimelineScroller;

class ScriptView : public KrOwlSlate {
public:
    explicit ScriptView(SequencerWindow* parent);

    ScriptSlateCore* timeline() const;
    TimelineScroller* scroller() const;

    void EvHScroll(UINT scrollCode, UINT thumbPos, HWND hWndCtl);
    void EvVScroll(UINT scrollCode, UINT thumbPos, HWND hWndCtl);
    // The wheel scrolls a row a notch, with Shift a second sideways.
    void EvMouseWheel(UINT modKeys, int zDelta, const TPoint& point);

private:
    // After any move of the scroll position.
    void scrolled();

    SequencerWindow* sequencer_;
    // The part of a notch turned so far.
    int wheelRest_ = 0;

    DECLARE_RESPONSE_TABLE(ScriptView);
};
