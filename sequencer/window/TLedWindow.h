#pragma once
// The clock of the sequencer pane: the current time as seconds with three decimals,
// SSS.mmm, 000.000 to 999.999, in seven-segment digit windows (index 0 the rightmost)
// with a point after the third digit from the right. Setting the time gives a digit
// window a new bitmap only when its digit changes, so unchanged digits are not redrawn.

#include "platform/owl/Window.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TLedDigit;

// The clock's bitmaps: the digits 0 to 9, then the colon and the point.
enum : int {
    LedDigitBitmaps = 1070,
    LedColonBitmap = 1080,
    LedPointBitmap = 1081,
};

class TLedWindow : public TWindow {
public:
    // digitCount digits (1 to 10) of 13 pixels: a window of digitCount x 13 + 5 by 25
    // pixels at (x, y); the bevel draws a sunken frame about them.
    TLedWindow(TWindow* parent, int x, int y, int digitCount, bool bevel, int value);
    ~TLedWindow() override;

    void SetupWindow() override;
    // A negative time shows as 0; only the last digits of a longer one show.
    void setTime(int ms);
    std::int32_t getTime() const { return value_; }
    // What the clock reads.
    std::string text() const;
    // Digit window i, 0 the rightmost.
    TLedDigit* digit(int i) const { return digits_[std::size_t(i)]; }
    TLedDigit* separator() const { return separator_; }

    void GetWindowClass(WNDCLASSA& windowClass) override;
    void Paint(HDC dc, bool erase, TRect& rect) override;

private:
    void updateDigits();

    std::int32_t value_;
    // Owned: digits 0 to 9, the colon, the point.
    std::array<HBITMAP, 12> digitBitmaps_{};
    bool bevel_;
    int digitCount_;
    // Child windows, owned as children.
    std::vector<TLedDigit*> digits_;
    TLedDigit* separator_ = nullptr;
};
