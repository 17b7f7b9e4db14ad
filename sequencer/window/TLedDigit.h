#pragma once
// One place of the clock: a plain child window, 13 x 23 pixels (3 x 23 for the
// separator), that shows the top-left of the bitmap it was given.

#include "platform/owl/Window.h"

class TLedDigit : public TWindow {
public:
    static constexpr int DigitWidth = 13;
    static constexpr int SeparatorWidth = 3;
    static constexpr int Height = 23;

    TLedDigit(TWindow* parent, int x, int y, bool separator);

    // The bitmap is not owned; a new one invalidates the window without erasing.
    void setBitmap(HBITMAP bitmap);
    HBITMAP getBitmap() const { return bitmap_; }

    void GetWindowClass(WNDCLASSA& windowClass) override;
    void Paint(HDC dc, bool erase, TRect& rect) override;

private:
    HBITMAP bitmap_ = nullptr;
    bool separator_;
};
