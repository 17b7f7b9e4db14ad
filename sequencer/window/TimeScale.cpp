#include "sequencer/window/TimeScale.h"

#include "platform/gdi/Gdi.h"

TimeScale::TimeScale(TWindow* parent, int x, int y, int width, int height)
    : TWindow(parent)
{
    Attr.X = x;
    Attr.Y = y;
    Attr.W = width;
    Attr.H = height;
    Attr.ExStyle |= WS_EX_CLIENTEDGE;
}

void TimeScale::setOrigin(int ms)
{
    origin_ = ms;
    if (GetHandle())
        Invalidate(true);
}

void TimeScale::GetWindowClass(WNDCLASSA& windowClass)
{
    TWindow::GetWindowClass(windowClass);
    static HBRUSH background = CreateSolidBrush(RGB(180, 180, 200));
    windowClass.hbrBackground = background;
}
