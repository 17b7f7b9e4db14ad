#pragma once
// The clock of the sequencer pane: the current time as seconds with three decimals,
// SSS.mmm, 000.000 to 999.999. For now it shows the time as text.

#include "platform/owl/Window.h"

#include <cstdint>
#include <string>

class TLedWindow : public TWindow {
public:
    // Six digits of 13 pixels and a bevel: 83 x 25 pixels at (x, y).
    TLedWindow(TWindow* parent, int x, int y, int digitCount, bool bevel, int value);

    // A negative time shows as 0; only the last digits of a longer one show.
    void setTime(int ms);
    std::int32_t getTime() const { return value_; }
    // What the clock reads.
    std::string text() const;

    void GetWindowClass(WNDCLASSA& windowClass) override;
    void Paint(HDC dc, bool erase, TRect& rect) override;

private:
    std::int32_t value_;
    int digitCount_;
    bool bevel_;
};
