#pragma once
// A child window that shows a bitmap resource stretched to its client area. It takes
// the bitmap's size when made.

#include "platform/owl/Window.h"

class TPictureWindow : public TWindow {
public:
    TPictureWindow(TWindow* parent, int bitmapId, int x, int y);

    int GetBitmapId() const { return bitmapId_; }
    // The bitmap's size (0 x 0 when there is no such bitmap).
    int BitmapWidth() const;
    int BitmapHeight() const;

    void Paint(HDC dc, bool erase, TRect& rect) override;

private:
    int bitmapId_;
};
