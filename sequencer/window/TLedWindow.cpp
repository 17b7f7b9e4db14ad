#include "sequencer/window/TLedWindow.h"

#include "platform/gdi/Dc.h"
#include "platform/win32/SysColors.h"

#include <cstring>

namespace {
constexpr int digitWidth = 13;
constexpr int clockHeight = 25;
} // namespace

TLedWindow::TLedWindow(TWindow* parent, int x, int y, int digitCount, bool bevel, int value)
    : TWindow(parent)
    , value_(value < 0 ? 0 : value)
    , digitCount_(digitCount < 1 ? 1 : digitCount > 10 ? 10 : digitCount)
    , bevel_(bevel)
{
    Attr.X = x;
    Attr.Y = y;
    Attr.W = digitCount_ * digitWidth + 5;
    Attr.H = clockHeight;
}

void TLedWindow::setTime(int ms)
{
    const std::int32_t value = ms < 0 ? 0 : ms;
    if (value == value_)
        return;
    value_ = value;
    if (GetHandle())
        Invalidate(false);
}

std::string TLedWindow::text() const
{
    std::string digits;
    std::int32_t v = value_;
    for (int i = 0; i < digitCount_; ++i) {
        digits.insert(digits.begin(), char('0' + v % 10));
        v /= 10;
    }
    // Three decimals: the point stands after the third digit from the right.
    if (digitCount_ > 3)
        digits.insert(digits.end() - 3, '.');
    return digits;
}

void TLedWindow::GetWindowClass(WNDCLASSA& windowClass)
{
    TWindow::GetWindowClass(windowClass);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(std::uintptr_t(COLOR_BTNFACE + 1));
}

void TLedWindow::Paint(HDC hdc, bool, TRect&)
{
    TDC dc(hdc);
    const int width = digitCount_ * digitWidth + 5;
    RECT face{1, 1, width - 1, clockHeight - 1};
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    dc.FillRect(face, black);
    DeleteObject(black);
    LOGFONT font;
    font.lfHeight = -16;
    font.lfWeight = FW_BOLD;
    std::strncpy(font.lfFaceName, "Courier New", sizeof font.lfFaceName - 1);
    HFONT handle = CreateFontIndirect(&font);
    HGDIOBJ old = dc.SelectObject(handle);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc.SetTextColor(RGB(0, 255, 0));
    const std::string shown = text();
    dc.DrawText(shown.c_str(), int(shown.size()), face, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
    dc.SelectObject(old);
    DeleteObject(handle);
    if (bevel_) {
        RECT frame{0, 0, width, clockHeight};
        dc.DrawEdge(frame, BDR_SUNKENOUTER, BF_RECT);
    }
}
