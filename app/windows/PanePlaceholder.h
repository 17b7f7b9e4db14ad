#pragma once
// An empty pane standing where a working pane of the main window will be.

#include "app/windows/CommandPanes.h"
#include "platform/owl/Window.h"

class PanePlaceholder : public TWindow {
public:
    // title: GB2312.
    explicit PanePlaceholder(const char* title);
};

// Where the sequencer will be: it takes no command yet.
class SequencerPlaceholder : public PanePlaceholder, public SequencerPane {
public:
    SequencerPlaceholder();
    TWindow& paneWindow() override { return *this; }
};
