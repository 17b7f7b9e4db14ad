#include "WindowTestSupport.h"

#include "platform/owl/Controls.h"
#include "platform/owl/Scroller.h"
#include "platform/window/InputSimulation.h"
#include "platform/win32/SysColors.h"

namespace {

constexpr COLORREF red = RGB(200, 0, 0);
constexpr COLORREF blue = RGB(0, 0, 200);
constexpr COLORREF white = RGB(255, 255, 255);

class PaintedWindow : public TWindow {
public:
    explicit PaintedWindow(bool eraseBackground = true)
        : TWindow(nullptr)
        , eraseBackground_(eraseBackground)
    {
        Attr.W = 200;
        Attr.H = 100;
    }
    void GetWindowClass(WNDCLASSA& windowClass) override
    {
        TWindow::GetWindowClass(windowClass);
        if (!eraseBackground_)
            windowClass.hbrBackground = nullptr;
    }
    void Paint(HDC dc, bool erase, TRect& rect) override
    {
        ++paints;
        lastRect = rect;
        lastErase = erase;
        if (fill == CLR_INVALID)
            return;
        HBRUSH brush = CreateSolidBrush(fill);
        FillRect(dc, &rect, brush);
        DeleteObject(brush);
    }

    int paints = 0;
    TRect lastRect;
    bool lastErase = false;
    COLORREF fill = red;

private:
    bool eraseBackground_;
};

using PaintTest = WindowTest;

TEST_F(PaintTest, InvalidationsGatherIntoOnePaintOfTheirUnion)
{
    PaintedWindow window;
    ASSERT_TRUE(window.Create());
    PumpWaitingMessages();
    EXPECT_EQ(window.paints, 0) << "a hidden window is not painted";
    window.ShowWindow(SW_SHOW);
    PumpWaitingMessages();
    ASSERT_EQ(window.paints, 1);
    EXPECT_EQ(window.lastRect, TRect(0, 0, 200, 100));

    window.fill = blue;
    window.InvalidateRect(TRect(10, 10, 20, 20));
    window.InvalidateRect(TRect(30, 5, 40, 15));
    EXPECT_EQ(window.paints, 1) << "painting waits for the queue";
    PumpWaitingMessages();
    EXPECT_EQ(window.paints, 2);
    EXPECT_EQ(window.lastRect, TRect(10, 5, 40, 20));
    EXPECT_EQ(pixelAt(window, 15, 15), blue);
    EXPECT_EQ(pixelAt(window, 35, 6), blue);
    EXPECT_EQ(pixelAt(window, 5, 5), red);
    EXPECT_EQ(pixelAt(window, 100, 50), red);

    window.InvalidateRect(TRect(0, 0, 5, 5));
    window.UpdateWindow();
    EXPECT_EQ(window.paints, 3) << "UpdateWindow paints at once";
    PumpWaitingMessages();
    EXPECT_EQ(window.paints, 3) << "and the scheduled paint finds nothing left";
}

TEST_F(PaintTest, TheClassBackgroundErasesUnlessThereIsNone)
{
    for (bool background : {true, false}) {
        PaintedWindow window(background);
        ASSERT_TRUE(window.Create());
        window.ShowWindow(SW_SHOW);
        PumpWaitingMessages();
        window.fill = CLR_INVALID; // the paint draws nothing
        window.InvalidateRect(TRect(0, 0, 50, 50), true);
        window.UpdateWindow();
        EXPECT_EQ(window.lastErase, !background) << "Paint's erase flag says the background was not erased";
        EXPECT_EQ(pixelAt(window, 10, 10), background ? white : red);
        EXPECT_EQ(pixelAt(window, 60, 60), red);
    }
}

TEST_F(PaintTest, ScrollingMovesThePictureAndInvalidatesWhatComesIntoView)
{
    PaintedWindow window;
    ASSERT_TRUE(window.Create());
    window.ShowWindow(SW_SHOW);
    PumpWaitingMessages();
    window.fill = blue;
    window.InvalidateRect(TRect(100, 0, 110, 100), false);
    window.UpdateWindow();
    const int paints = window.paints;
    window.ScrollWindow(-50, 0);
    EXPECT_EQ(pixelAt(window, 55, 10), blue);
    EXPECT_EQ(pixelAt(window, 105, 10), red);
    TRect update;
    ASSERT_TRUE(window.GetUpdateRect(update));
    EXPECT_EQ(update, TRect(150, 0, 200, 100));
    window.UpdateWindow();
    EXPECT_EQ(window.paints, paints + 1);
}

// A window that scrolls over a content in units of one pixel.
class ScrolledWindow : public TWindow {
public:
    ScrolledWindow()
        : TWindow(nullptr)
    {
        Attr.Style |= WS_HSCROLL | WS_VSCROLL | WS_BORDER;
        Attr.W = 702;
        Attr.H = 402;
        Scroller = new TScroller(this, 1, 1, 0, 0);
    }
};

// The slate's form: the bar gets range - 1 clamped to 32767 and the unscaled page.
class ClampingScroller : public TScroller {
public:
    using TScroller::TScroller;
    void SetSBarRange() override
    {
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_PAGE;
        info.nMax = int(std::clamp(XRange - 1, 0L, long(MaxBarPosition)));
        info.nPage = UINT(XPage);
        ::SetScrollInfo(Window->GetHandle(), SB_HORZ, &info, TRUE);
        info.nMax = int(std::clamp(YRange - 1, 0L, long(MaxBarPosition)));
        info.nPage = UINT(YPage);
        ::SetScrollInfo(Window->GetHandle(), SB_VERT, &info, TRUE);
    }
};

int barMaxPos(HWND window, int bar)
{
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    GetScrollInfo(window, bar, &info);
    return info.nMax - int(info.nPage) + 1;
}

using ScrollerTest = WindowTest;

TEST_F(ScrollerTest, EmptyRangesHideTheBarsAndLeavePagesOfAtLeastOne)
{
    ScrolledWindow window;
    ASSERT_TRUE(window.Create());
    window.Scroller->SetRange(0, 0);
    EXPECT_EQ(window.GetClientRect(), TRect(0, 0, 700, 400)) << "no bar takes room";
    EXPECT_EQ(window.Scroller->XPage, 700);
    window.Scroller->SetUnits(1000, 1000);
    EXPECT_EQ(window.Scroller->XPage, 1);
    EXPECT_EQ(window.Scroller->MaxXPos(), 0);
}

TEST_F(ScrollerTest, ARangeBeyond32767StillScrollsToItsEnd)
{
    ScrolledWindow plain;
    auto* clamping = new ScrolledWindow;
    delete clamping->Scroller;
    clamping->Scroller = new ClampingScroller(clamping, 1, 1, 0, 0);
    for (ScrolledWindow* window : {&plain, clamping}) {
        ASSERT_TRUE(window->Create());
        const HWND h = *window;
        TScroller& scroller = *window->Scroller;
        scroller.SetRange(48000, 0); // a 600-second timeline at 80 pixels per second
        EXPECT_EQ(window->GetClientRect(), TRect(0, 0, 700, 383)) << "only the horizontal bar shows";
        SCROLLINFO info;
        info.fMask = SIF_RANGE;
        GetScrollInfo(h, SB_HORZ, &info);
        EXPECT_EQ(info.nMax, 32767);

        const int end = barMaxPos(h, SB_HORZ);
        SendMessage(h, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, WORD(end)), 0);
        EXPECT_EQ(scroller.XPos, 48000 - 700);
        EXPECT_EQ(GetScrollPos(h, SB_HORZ), end);
        SendMessage(h, WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), 0);
        EXPECT_EQ(scroller.XPos, 48000 - 700) << "clamped at the end";
        SendMessage(h, WM_HSCROLL, MAKEWPARAM(SB_PAGELEFT, 0), 0);
        EXPECT_EQ(scroller.XPos, 48000 - 1400);
        SendMessage(h, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, WORD(end / 2)), 0);
        EXPECT_NEAR(scroller.XPos, (48000 - 700) / 2, 2);
        SendMessage(h, WM_HSCROLL, MAKEWPARAM(SB_LEFT, 0), 0);
        EXPECT_EQ(scroller.XPos, 0);
        EXPECT_EQ(GetScrollPos(h, SB_HORZ), 0);
    }
    delete clamping;
}

TEST_F(ScrollerTest, APersonsScrollBarActionsReachTheScrollerWhichMovesTheBar)
{
    ScrolledWindow window;
    ASSERT_TRUE(window.Create());
    window.ShowWindow(SW_SHOW);
    TScroller& scroller = *window.Scroller;
    scroller.SetRange(48000, 0);
    simulateScrollBar(window, SB_HORZ, SB_LINEDOWN);
    EXPECT_EQ(scroller.XPos, 1);
    simulateScrollBar(window, SB_HORZ, SB_PAGEDOWN);
    EXPECT_EQ(scroller.XPos, 701);
    EXPECT_EQ(GetScrollPos(window, SB_HORZ), scroller.XScrollValue(701));
    simulateScrollBar(window, SB_HORZ, SB_THUMBPOSITION, barMaxPos(window, SB_HORZ));
    EXPECT_EQ(scroller.XPos, 48000 - 700);
    simulateScrollBar(window, SB_HORZ, SB_TOP);
    EXPECT_EQ(scroller.XPos, 0);
}

TEST_F(ScrollerTest, ScrollBarControlsMoveAndTellTheirParent)
{
    RecordingWindow parent;
    auto* bar = new TScrollBar(&parent, 9, 0, 0, 100, 17, true);
    bar->SetRange(0, 100);
    ASSERT_TRUE(parent.Create());
    parent.messages.clear();
    simulateScrollBar(*bar, SB_CTL, SB_PAGEDOWN);
    EXPECT_EQ(bar->GetPosition(), 10);
    simulateScrollBar(*bar, SB_CTL, SB_BOTTOM);
    EXPECT_EQ(bar->GetPosition(), 100);
    simulateScrollBar(*bar, SB_CTL, SB_LINEDOWN);
    EXPECT_EQ(bar->GetPosition(), 100) << "clamped";
    simulateScrollBar(*bar, SB_CTL, SB_THUMBPOSITION, 40);
    EXPECT_EQ(bar->GetPosition(), 40);
    const std::vector<MSG> told = parent.only({WM_HSCROLL});
    ASSERT_GE(told.size(), 4u);
    EXPECT_EQ(LOWORD(told[0].wParam), SB_PAGEDOWN);
    EXPECT_EQ(HIWORD(told[0].wParam), 10);
    EXPECT_EQ(told[0].lParam, reinterpret_cast<LPARAM>(bar->GetHandle()));
    EXPECT_EQ(LOWORD(told.back().wParam), SB_THUMBPOSITION);
}

TEST_F(ScrollerTest, ScrollingShiftsTheImageByWholeUnits)
{
    ScrolledWindow window;
    ASSERT_TRUE(window.Create());
    window.ShowWindow(SW_SHOW);
    window.Scroller->SetUnits(10, 10);
    window.Scroller->SetRange(200, 0);
    PumpWaitingMessages();
    HDC dc = GetDC(window);
    HBRUSH brush = CreateSolidBrush(blue);
    const RECT mark{100, 0, 110, 10};
    FillRect(dc, &mark, brush);
    DeleteObject(brush);
    ReleaseDC(window, dc);
    window.Scroller->ScrollTo(3, 0);
    EXPECT_EQ(window.Scroller->XPos, 3);
    EXPECT_EQ(pixelAt(window, 70, 5), blue);
    EXPECT_EQ(pixelAt(window, 100, 5), white);
}

} // namespace
