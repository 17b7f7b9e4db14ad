#pragma once
// The splash window and about box (template 10007, modeless): the picture (bitmap 9990)
// above the version line "版本 <version>" and the product notice, centred on the screen
// and topmost. It closes on the space bar (a thread keyboard hook), on a click (it holds
// the mouse capture) and, when it closes by itself, after 4000 ms (timer 1); closing
// posts WM_USER+1 to its parent, which then deletes it.

#include "platform/owl/Dialog.h"

class TPictureWindow;

class TSplash : public TDialog {
public:
    enum : int { MarginPixels = 7, TimerId = 1, AutoCloseMs = 4000 };

    TSplash(TWindow* parent, bool autoClose, int resourceId = 10007, TModule* module = nullptr);
    ~TSplash() override;

    // The open splash, for the keyboard hook; null when none.
    static TSplash* instance();
    bool closesByItself() const { return autoClose_; }
    TPictureWindow* picture() const { return picture_; }

    void SetupWindow() override;
    void CloseWindow(int retVal = 0) override;
    // Escape and the close box end it as the other ways do.
    void CmCancel() override;
    void EvLButtonDown(UINT modKeys, const TPoint& point);
    void EvTimer(UINT timerId);

private:
    TPictureWindow* picture_;
    TStatic* notice_;
    TStatic* version_;
    bool autoClose_;
    bool closing_ = false;

    DECLARE_RESPONSE_TABLE(TSplash);
};
