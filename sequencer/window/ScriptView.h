#pragma once
// The timeline window of the sequencer pane: a slate window over its own timeline core
// (which it owns), with both scroll bars. Scrolling it moves the ruler (horizontally)
// and the track list (vertically) with it.

#include "slate/host/KrOwlSlate.h"

class ScriptSlateCore;
class SequencerWindow;

class ScriptView : public KrOwlSlate {
public:
    explicit ScriptView(SequencerWindow* parent);

    ScriptSlateCore* timeline() const;

    void EvHScroll(UINT scrollCode, UINT thumbPos, HWND hWndCtl);
    void EvVScroll(UINT scrollCode, UINT thumbPos, HWND hWndCtl);

private:
    SequencerWindow* sequencer_;

    DECLARE_RESPONSE_TABLE(ScriptView);
};
