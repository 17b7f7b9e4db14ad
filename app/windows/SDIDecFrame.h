#pragma once
// The main window: a decorated frame that opens maximised, with the pane splitter as
// its client, the menu, the tool bars and the status bar.
//
// Commands from the menu bar, the tool bars and accelerators go to the sequencer pane's
// own table first, then to the stage window's, then the frame's and the application's.
// Enablers go the same way; a tool's tip is the text of the menu item with its id.
// Popup menus answer their owner windows, not the frame.

#include "platform/owl/FrameWindow.h"

class SDIDecFrame : public TDecoratedFrame {
public:
    // title: GB2312. Tracks menu selections for the status line.
    SDIDecFrame(TWindow* parent, const char* title, TWindow* clientWnd, bool trackMenuSelection = true,
                TModule* module = nullptr);
    ~SDIDecFrame() override;

    virtual void EvActivate(UINT active, bool minimized, HWND other);
    virtual void EvEnterMenuLoop(bool isTrackPopupMenu);
    // Leaving a menu gives the keyboard focus to the stage window.
    virtual void EvExitMenuLoop(bool isTrackPopupMenu);

    // Switches node-edit mode on.
    void SetupWindow() override;
    TResult EvCommand(UINT id, HWND hWndCtl, UINT notifyCode) override;
    void EvCommandEnable(TCommandEnabler& enabler) override;
    bool IdleAction(long idleCount) override;

    void CmSelectActor();
    void CmActorProperties();

private:
    // The panes that see commands first (created windows only).
    TWindow* sequencerWindow() const;
    TWindow* stageWindow() const;

    DECLARE_RESPONSE_TABLE(SDIDecFrame);
};
