#include "sequencer/window/ScriptView.h"

#include "platform/owl/Scroller.h"
#include "sequencer/core/ScriptSlateCore.h"
#include "sequencer/window/SequencerWindow.h"

DEFINE_RESPONSE_TABLE1(ScriptView, KrOwlSlate)
EV_WM_HSCROLL,
EV_WM_VSCROLL,
END_RESPONSE_TABLE;

ScriptView::ScriptView(SequencerWindow* parent)
    : KrOwlSlate(parent, new ScriptSlateCore, nullptr, true)
    , sequencer_(parent)
{
    Attr.Style &= ~DWORD(WS_BORDER);
    Attr.Style |= WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN;
    Attr.ExStyle |= WS_EX_CLIENTEDGE;
}

ScriptSlateCore* ScriptView::timeline() const { return static_cast<ScriptSlateCore*>(getCore()); }

void ScriptView::EvHScroll(UINT scrollCode, UINT thumbPos, HWND hWndCtl)
{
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
