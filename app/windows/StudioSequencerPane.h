#pragma once
// The sequencer window in its place in the main window: the frame's select-actor
// command reaches its target choice.

#include "app/windows/CommandPanes.h"
#include "sequencer/window/SequencerWindow.h"

class StudioSequencerPane : public SequencerWindow, public SequencerPane {
public:
    StudioSequencerPane()
        : SequencerWindow(nullptr)
    {
    }
    TWindow& paneWindow() override { return *this; }
    void selectTargetActor() override { SequencerWindow::selectTargetActor(); }
};
