/*
 * Shows part of a borrowed bitmap in a small child window: the constructor fixes the size,
 * setBitmap swaps the picture and Paint copies it to the screen.
 */
#include "sequencer/window/TLedDigit.h"

#include "platform/gdi/Dc.h"
#include "platform/win32/SysColors.h"

TLedDigit::TLedDigit(TWindow* parent, int x, int y, bool separator)
    : TWindow(parent)
    , separator_(separator)
{
    Attr.Style = WS_CHILD | WS_VISIBLE;
    Attr.X = x;
    Attr.Y = y;
    Attr.W = separator ? SeparatorWidth : DigitWidth;
    Attr.H = Height;
}

void TLedDigit::setBitmap(HBITMAP bitmap)
{
    bitmap_ = bitmap;
    if (GetHandle())
        Invalidate(false);
}

void TLedDigit::GetWindowClass(WNDCLASSA& windowClass)
{
    TWindow::GetWindowClass(windowClass);
    // Without a brush nothing is erased before the copy, which avoids flicker between two digits.
    windowClass.hbrBackground = nullptr;
}

void TLedDigit::Paint(HDC hdc, bool, TRect&)
{
    if (!bitmap_)
        return;
    TDC dc(hdc);
    TMemoryDC memory(dc);
    HGDIOBJ old = memory.SelectObject(bitmap_);
    dc.BitBlt(0, 0, separator_ ? SeparatorWidth : DigitWidth, Height, memory, 0, 0, SRCCOPY);
    // A bitmap left selected in a DC could not be deleted by its owner.
    memory.SelectObject(old);
}
