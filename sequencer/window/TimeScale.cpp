/*
 * Paints a ruler of seconds and turns mouse positions on it into the current time. origin_ is the
 * shared reference: Paint subtracts it before converting times to pixels, and timeAt adds it after
 * converting back. A press captures the mouse, sets dragging_ and seeks; moves then keep seeking
 * until the release, while moves without a press only choose a cursor. The time itself is held by
 * the ProductionManager and read afresh for the marker.
 */
#include "sequencer/window/TimeScale.h"

#include "framework/observers/Modified.h"
#include "model/manager/ProductionManager.h"
#include "platform/gdi/Dc.h"
#include "platform/win32/Cursor.h"
#include "platform/window/Icons.h"
#include "sequencer/core/TimelineScale.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr COLORREF rulerBackground = RGB(180, 180, 200);
constexpr COLORREF labelColour = RGB(80, 80, 80);
constexpr COLORREF tickColour = RGB(128, 128, 128);
constexpr int quarter = 250;
constexpr int halfTick = 6;
constexpr int quarterTick = 4;
constexpr int markerIcon = 1002;
// How near the current time the mouse counts as on it, ms.
constexpr int nearCurrent = 25;

std::int32_t currentTime()
{
    ProductionManager* m = ProductionManager::instance();
    return m ? m->getCurrentTime() : 0;
}

void setCursorResource(UINT id) { SetCursor(LoadCursor(programInstance(), id)); }

} // namespace

DEFINE_RESPONSE_TABLE1(TimeScale, TWindow)
EV_WM_LBUTTONDOWN,
EV_WM_LBUTTONUP,
EV_WM_MOUSEMOVE,
END_RESPONSE_TABLE;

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
    // Made once and kept, since the registered window class goes on using the brush.
    static HBRUSH background = CreateSolidBrush(rulerBackground);
    windowClass.hbrBackground = background;
}

void TimeScale::Paint(HDC hdc, bool, TRect&)
{
    TDC dc(hdc);
    const TRect client = GetClientRect();
    HBRUSH brush = CreateSolidBrush(rulerBackground);
    dc.FillRect(client, brush);
    DeleteObject(brush);

    LOGFONT face;
    face.lfHeight = 5;
    face.lfWidth = 4;
    face.lfWeight = FW_NORMAL;
    std::strncpy(face.lfFaceName, "MS Sans Serif", sizeof face.lfFaceName - 1);
    HFONT font = CreateFontIndirect(&face);
    HPEN pen = CreatePen(PS_SOLID, 1, tickColour);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc.SetTextColor(labelColour);
    HGDIOBJ oldFont = dc.SelectObject(font);
    HGDIOBJ oldPen = dc.SelectObject(pen);

    const int bottom = client.Height();
    const std::int32_t end = TimelineScale::sceneLength();
    // The last quarter second at or before the origin.
    std::int32_t t = origin_ / quarter * quarter;
    // Division truncates toward zero, so a negative origin lands too far right: -100 gives 0 and
    // is moved to -250, while 600 gives 500 at once.
    if (t > origin_)
        t -= quarter;
    for (; t <= end; t += quarter) {
        const int x = TimelineScale::toPixels(t - origin_) - 1;
        if (x > client.right)
            break;
        if (t % TimelineScale::MsPerSecond == 0) {
            dc.MoveTo(x, bottom - 1);
            // LineTo stops short of its end point; -1 makes the line reach the top row.
            dc.LineTo(x, -1);
            char label[12];
            const int length = std::snprintf(label, sizeof label, "%d", int(t / TimelineScale::MsPerSecond));
            RECT at{x + 2, 1, x + 2 + client.Width(), bottom};
            dc.DrawText(label, length, at, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
        } else {
            const int tick = t % (TimelineScale::MsPerSecond / 2) == 0 ? halfTick : quarterTick;
            dc.MoveTo(x, bottom - 1);
            dc.LineTo(x, bottom - 1 - tick);
        }
    }
    // Drawn after the ticks, so that the marker lies over them.
    if (HICON marker = LoadIcon(programInstance(), markerIcon))
        DrawIcon(dc, TimelineScale::toPixels(currentTime() - origin_) - 1, 1, marker);

    dc.SelectObject(oldPen);
    dc.SelectObject(oldFont);
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
    DeleteObject(pen);
    DeleteObject(font);
}

std::int32_t TimeScale::timeAt(int x) const { return TimelineScale::toTime(x) + origin_; }

void TimeScale::seek(std::int32_t ms)
{
    ProductionManager* m = ProductionManager::instance();
    if (!m)
        return;
    {
        // The keeper guards the modified flag for the stage refresh only; its scope closes before
        // the time is set.
        ModifiedFlagKeeper keep;
        m->refreshStage();
    }
    m->setCurrentTime(ms);
}

void TimeScale::EvLButtonDown(UINT, const TPoint& point)
{
    // With the capture, a release outside the ruler still arrives here and can clear dragging_.
    SetCapture();
    dragging_ = true;
    seek(timeAt(point.x));
}

void TimeScale::EvMouseMove(UINT, const TPoint& point)
{
    int x = point.x;
    if (!dragging_) {
        const std::int32_t t = timeAt(x), c = currentTime();
        // With the current time at 1000, 974 shows the left edge, 975 to 1025 the move cursor and
        // 1026 the right edge.
        setCursorResource(t < c - nearCurrent   ? IDC_SLATE_LEFT_EDGE
                          : t > c + nearCurrent ? IDC_SLATE_RIGHT_EDGE
                                                : IDC_SLATE_MOVE);
        return;
    }
    // Left of the window x stays negative while the origin can still go back, so the time sought
    // may lie before the origin; at origin 0 it is held at the edge.
    if (x <= 0) {
        if (origin_ > 0)
            --origin_;
        else
            x = 0;
    }
    const int right = GetClientRect().right;
    if (x > right)
        x = right;
    seek(std::min(timeAt(x), TimelineScale::sceneLength()));
    if (GetHandle()) {
        // Painted at once, so that the marker keeps up with the mouse.
        Invalidate(true);
        UpdateWindow();
    }
    setCursorResource(IDC_SLATE_MOVE);
}

void TimeScale::EvLButtonUp(UINT, const TPoint&)
{
    dragging_ = false;
    ReleaseCapture();
}
