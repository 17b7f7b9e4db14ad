/*
 * Hosts the timeline's slate and reports its scroll position to the sequencer window, so that time
 * scale and track list stay beside the bars. Scroll bar messages are reported by the two handlers,
 * other movements through the callback given to the TimelineScroller, which ends in scrolled.
 */
#include "sequencer/window/ScriptView.h"

#include "sequencer/core/ScriptSlateCore.h"
#include "sequencer/window/SequencerWindow.h"
#include "sequencer/window/TimelineScroller.h"

namespace {
constexpr int wheelNotch = 120;
} // namespace

DEFINE_RESPONSE_TABLE1(ScriptView, KrOwlSlate)
EV_WM_HSCROLL,
EV_WM_VSCROLL,
EV_WM_MOUSEWHEEL,
END_RESPONSE_TABLE;

ScriptView::ScriptView(SequencerWindow* parent)
    : KrOwlSlate(parent, new ScriptSlateCore, nullptr, true)
    , sequencer_(parent)
{
    Attr.Style &= ~DWORD(WS_BORDER);
    Attr.Style |= WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN;
    Attr.ExStyle |= WS_EX_CLIENTEDGE;
    // The window owns its scroller; the timeline's replaces the slate's plain one.
    delete Scroller;
    Scroller = new TimelineScroller(this, [this] { scrolled(); });
}

// The unchecked cast rests on the constructor, which gives the base a ScriptSlateCore; scroller
// relies in the same way on the TimelineScroller installed there.
ScriptSlateCore* ScriptView::timeline() const { return static_cast<ScriptSlateCore*>(getCore()); }

TimelineScroller* ScriptView::scroller() const { return static_cast<TimelineScroller*>(Scroller); }

void ScriptView::EvHScroll(UINT scrollCode, UINT thumbPos, HWND hWndCtl)
{
    // The base handler scrolls first, so XPos is already the new position when it is passed on;
    // EvVScroll keeps the same order.
    TWindow::EvHScroll(scrollCode, thumbPos, hWndCtl);
    if (Scroller && sequencer_)
        sequencer_->syncTimeScale(int(Scroller->XPos));
}

void ScriptView::EvVScroll(UINT scrollCode, UINT thumbPos, HWND hWndCtl)
{
    TWindow::EvVScroll(scrollCode, thumbPos, hWndCtl);
    if (Scroller && sequencer_)
        sequencer_->syncTrackList(int(Scroller->YPos));
}

void ScriptView::EvMouseWheel(UINT modKeys, int zDelta, const TPoint&)
{
    // Collects partial turns of fine wheels: three steps of 50 give 0, 0 and then 150 / 120 = 1
    // notch, with 30 kept. Division truncates towards zero, so turning back works alike.
    wheelRest_ += zDelta;
    const int notches = wheelRest_ / wheelNotch;
    wheelRest_ -= notches * wheelNotch;
    if (notches != 0 && Scroller)
        scroller()->scrollByWheel(notches, modKeys & MK_SHIFT);
}

void ScriptView::scrolled()
{
    if (!sequencer_ || !Scroller)
        return;
    sequencer_->syncTimeScale(int(Scroller->XPos));
    sequencer_->syncTrackList(int(Scroller->YPos));
}
