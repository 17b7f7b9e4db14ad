/*
 * Shows a millisecond count as decimal digits, each in a child window of its own. The constructor
 * lays the children out from right to left and loads the bitmaps they share; SetupWindow hands the
 * separator its point and puts up the first digits. Later setTime calls go through updateDigits,
 * which takes digits off the value from the lowest up and matches them to digits_, rightmost
 * first.
 */
#include "sequencer/window/TLedWindow.h"

#include "platform/gdi/Dc.h"
#include "platform/win32/SysColors.h"
#include "platform/window/Icons.h"
#include "sequencer/window/TLedDigit.h"

namespace {
constexpr int clockHeight = 25;
constexpr int pointIndex = 11;
// The point stands left of this many digits.
constexpr int decimals = 3;
} // namespace

TLedWindow::TLedWindow(TWindow* parent, int x, int y, int digitCount, bool bevel, int value)
    : TWindow(parent)
    , value_(value < 0 ? 0 : value)
    , bevel_(bevel)
    , digitCount_(digitCount < 1 ? 1 : digitCount > 10 ? 10 : digitCount)
{
    // The 5 is one pixel of frame on either side and 3 for the separator. Six digits give a width
    // of 83: digits at x = 69, 56 and 43, the point at 40, then digits at 27, 14 and 1.
    const int width = digitCount_ * TLedDigit::DigitWidth + 5;
    Attr.X = x;
    Attr.Y = y;
    Attr.W = width;
    Attr.H = clockHeight;
    int right = width - 1;
    for (int i = 0; i < digitCount_; ++i) {
        if (i == decimals) {
            right -= TLedDigit::SeparatorWidth;
            separator_ = new TLedDigit(this, right, 1, true);
        }
        right -= TLedDigit::DigitWidth;
        digits_.push_back(new TLedDigit(this, right, 1, false));
    }
    for (int i = 0; i < 12; ++i)
        digitBitmaps_[std::size_t(i)] = LoadBitmap(programInstance(), UINT(LedDigitBitmaps + i));
}

TLedWindow::~TLedWindow()
{
    // The digit windows only point at the bitmaps and paint no more.
    for (HBITMAP bitmap : digitBitmaps_)
        if (bitmap)
            DeleteObject(bitmap);
}

void TLedWindow::SetupWindow()
{
    TWindow::SetupWindow();
    if (separator_)
        separator_->setBitmap(digitBitmaps_[pointIndex]);
    updateDigits();
}

void TLedWindow::setTime(int ms)
{
    value_ = ms < 0 ? 0 : ms;
    updateDigits();
}

void TLedWindow::updateDigits()
{
    // Digits beyond the last window fall away: 1234567 in six windows reads 234.567. A short value
    // is filled up with zeros, as v stays 0.
    std::int32_t v = value_;
    for (TLedDigit* digit : digits_) {
        HBITMAP shown = digitBitmaps_[std::size_t(v % 10)];
        v /= 10;
        if (digit->getBitmap() != shown)
            digit->setBitmap(shown);
    }
}

std::string TLedWindow::text() const
{
    std::string digits;
    std::int32_t v = value_;
    for (int i = 0; i < digitCount_; ++i) {
        digits.insert(digits.begin(), char('0' + v % 10));
        v /= 10;
    }
    // The same condition decides in the constructor whether a separator window exists. 12345 in
    // six digits gives 012.345.
    if (digitCount_ > decimals)
        digits.insert(digits.end() - decimals, '.');
    return digits;
}

void TLedWindow::GetWindowClass(WNDCLASSA& windowClass)
{
    TWindow::GetWindowClass(windowClass);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(std::uintptr_t(COLOR_BTNFACE + 1));
}

void TLedWindow::Paint(HDC hdc, bool, TRect&)
{
    if (!bevel_)
        return;
    TDC dc(hdc);
    const int w = digitCount_ * TLedDigit::DigitWidth + 5;
    const auto line = [&dc](int colour, int x0, int y0, int x1, int y1) {
        HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(colour));
        HGDIOBJ old = dc.SelectObject(pen);
        dc.MoveTo(x0, y0);
        dc.LineTo(x1, y1);
        dc.SelectObject(old);
        DeleteObject(pen);
    };
    line(COLOR_BTNSHADOW, 0, 0, w - 1, 0);
    line(COLOR_BTNSHADOW, 0, 0, 0, 24);
    line(COLOR_BTNHIGHLIGHT, 0, 24, w - 1, 24);
    // LineTo leaves out its end point, so 25 is needed to reach row 24.
    line(COLOR_BTNHIGHLIGHT, w - 1, 0, w - 1, 25);
    dc.SetPixel(w - 1, 0, RGB(192, 192, 192));
    dc.SetPixel(0, 24, RGB(192, 192, 192));
}
