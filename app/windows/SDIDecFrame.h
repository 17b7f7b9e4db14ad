#pragma once
// The main window: a decorated frame that opens maximised, with the pane splitter as
// its client. Setting it up switches node-edit mode on.

#include "platform/owl/FrameWindow.h"

class SDIDecFrame : public TDecoratedFrame {
public:
    // title: GB2312. Tracks menu selections for the status line.
    SDIDecFrame(TWindow* parent, const char* title, TWindow* clientWnd, bool trackMenuSelection = true,
                TModule* module = nullptr);

    void SetupWindow() override;
};
