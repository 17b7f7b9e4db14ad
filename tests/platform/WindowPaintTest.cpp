/*
 * Drives painting, scrolling and device contexts of TWindow subclasses and checks the outcome in
 * rectangles, positions and pixels. The small window classes record what their Paint receives, and
 * the tests provoke those paints by invalidating, scrolling or simulating a person's use of a bar.
 * A window starts hidden, so a test that needs paints or pixels shows it first. Queued painting
 * happens in PumpWaitingMessages, whereas UpdateWindow paints before it returns, and the paint
 * counts depend on which of the two a test uses.
 */
#include "WindowTestSupport.h"

#include "platform/owl/Controls.h"
#include "platform/owl/Scroller.h"
#include "platform/window/InputSimulation.h"
#include "platform/window/WindowPeer.h"
#include "platform/win32/SysColors.h"

namespace {

constexpr COLORREF red = RGB(200, 0, 0);
constexpr COLORREF blue = RGB(0, 0, 200);
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF black = RGB(0, 0, 0);

// A pixel of the backing image itself, whatever the window's device contexts say.
COLORREF imagePixel(HWND window, int x, int y)
{
    // QRgb and COLORREF keep red and blue at opposite ends, so the channels are taken apart and
    // packed again; alpha is dropped. The coordinates are those of the image, which matters when a
    // kept context has a shifted origin.
    const QRgb p = windowSurface(window)->pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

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
        // The base class fills in its own brush first, so it has to be taken away after that call.
        if (!eraseBackground_)
            windowClass.hbrBackground = nullptr;
    }
    void Paint(HDC dc, bool erase, TRect& rect) override
    {
        ++paints;
        lastRect = rect;
        lastErase = erase;
        // CLR_INVALID means that nothing is drawn, so the pixels show what the erase step alone
        // left. The paint has already been counted and recorded by then.
        if (fill == CLR_INVALID)
            return;
        HBRUSH brush = CreateSolidBrush(fill);
        // Filling just the update rectangle leaves the colour of the former paint outside it,
        // which lets a test see exactly what was painted again.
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
    // The union takes the smallest left and top and the largest right and bottom: min(10, 30),
    // min(10, 5), max(20, 40), max(20, 15).
    EXPECT_EQ(window.lastRect, TRect(10, 5, 40, 20));
    EXPECT_EQ(pixelAt(window, 15, 15), blue);
    EXPECT_EQ(pixelAt(window, 35, 6), blue);
    // This point lies left of the union, so it still has the red of the first paint.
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
        // With a brush the erase turns the area white. Without one the red of the first paint
        // stays, since this second paint draws nothing.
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
    // A blue strip over x 100 to 109 marks the picture. After the scroll by -50 it covers 50 to
    // 59, and x 105 shows what was at 155, which is red.
    window.InvalidateRect(TRect(100, 0, 110, 100), false);
    window.UpdateWindow();
    const int paints = window.paints;
    window.ScrollWindow(-50, 0);
    EXPECT_EQ(pixelAt(window, 55, 10), blue);
    EXPECT_EQ(pixelAt(window, 105, 10), red);
    TRect update;
    ASSERT_TRUE(window.GetUpdateRect(update));
    // The 50 columns that moved in at the right edge have no picture yet, so they alone form the
    // update region.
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
        // The border takes one pixel on each side, so 702 by 402 leaves a client area of 700 by
        // 400, the page sizes used below.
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
    // A range of 48000 gives 47999, which is clamped to 32767, while an empty range gives -1,
    // which is clamped to 0. The page is not scaled to match, so the bar's proportions differ from
    // those of the content.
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

// The highest position the thumb can reach. The page takes up the end of the bar, so with a
// maximum of 32767 and a page of 700 it is 32767 - 700 + 1 = 32068.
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
    // A unit of 1000 pixels is wider than the 700-pixel client area, so the whole units that fit
    // would be 0; the page is raised to 1.
    window.Scroller->SetUnits(1000, 1000);
    EXPECT_EQ(window.Scroller->XPage, 1);
    EXPECT_EQ(window.Scroller->MaxXPos(), 0);
}

TEST_F(ScrollerTest, ARangeBeyond32767StillScrollsToItsEnd)
{
    ScrolledWindow plain;
    auto* clamping = new ScrolledWindow;
    // The base constructor has already made a scroller, so that one is deleted before its place is
    // taken. The exchange comes before Create, so the window's bars are set by the clamping
    // scroller from the start.
    delete clamping->Scroller;
    clamping->Scroller = new ClampingScroller(clamping, 1, 1, 0, 0);
    for (ScrolledWindow* window : {&plain, clamping}) {
        ASSERT_TRUE(window->Create());
        const HWND h = *window;
        TScroller& scroller = *window->Scroller;
        scroller.SetRange(48000, 0); // a 600-second timeline at 80 pixels per second
        // The horizontal bar takes 17 of the 400 pixels in height. The vertical range is 0, so no
        // second bar narrows the 700.
        EXPECT_EQ(window->GetClientRect(), TRect(0, 0, 700, 383)) << "only the horizontal bar shows";
        SCROLLINFO info;
        info.fMask = SIF_RANGE;
        GetScrollInfo(h, SB_HORZ, &info);
        EXPECT_EQ(info.nMax, 32767);

        const int end = barMaxPos(h, SB_HORZ);
        // The position travels in the 16-bit high word of wParam, which the bar's limit of 32767
        // fits.
        SendMessage(h, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, WORD(end)), 0);
        // The end of the bar must mean the end of the content, 47300, although the bar itself
        // counts far fewer steps.
        EXPECT_EQ(scroller.XPos, 48000 - 700);
        EXPECT_EQ(GetScrollPos(h, SB_HORZ), end);
        SendMessage(h, WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), 0);
        EXPECT_EQ(scroller.XPos, 48000 - 700) << "clamped at the end";
        SendMessage(h, WM_HSCROLL, MAKEWPARAM(SB_PAGELEFT, 0), 0);
        EXPECT_EQ(scroller.XPos, 48000 - 1400);
        SendMessage(h, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, WORD(end / 2)), 0);
        // The bar has fewer positions than the 47300 units it stands for, so one step covers more
        // than one unit. Halving and scaling may therefore miss the exact middle slightly.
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
    // The vertical names serve for the horizontal bar as well, because Win32 gives SB_LINEDOWN and
    // SB_LINERIGHT the same value, and likewise the page and end codes.
    simulateScrollBar(window, SB_HORZ, SB_LINEDOWN);
    EXPECT_EQ(scroller.XPos, 1);
    simulateScrollBar(window, SB_HORZ, SB_PAGEDOWN);
    EXPECT_EQ(scroller.XPos, 701);
    // The bar shows the scaled position, not 701 itself, so the scroller's own conversion supplies
    // the expected value.
    EXPECT_EQ(GetScrollPos(window, SB_HORZ), scroller.XScrollValue(701));
    simulateScrollBar(window, SB_HORZ, SB_THUMBPOSITION, barMaxPos(window, SB_HORZ));
    EXPECT_EQ(scroller.XPos, 48000 - 700);
    simulateScrollBar(window, SB_HORZ, SB_TOP);
    EXPECT_EQ(scroller.XPos, 0);
}

TEST_F(ScrollerTest, ScrollBarControlsMoveAndTellTheirParent)
{
    RecordingWindow parent;
    // The control is constructed before its parent is created, so the parent's Create gives it its
    // window too.
    auto* bar = new TScrollBar(&parent, 9, 0, 0, 100, 17, true);
    bar->SetRange(0, 100);
    ASSERT_TRUE(parent.Create());
    // Creation has sent messages of its own; dropping them leaves the record to what the bar's
    // actions cause.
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
    // Four actions follow the clearing. The count is a lower bound, so an action may send more
    // than one notification.
    ASSERT_GE(told.size(), 4u);
    EXPECT_EQ(LOWORD(told[0].wParam), SB_PAGEDOWN);
    // The high word holds the position after the move, and lParam names the control, which lets a
    // parent tell several bars apart.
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
    // The pending paint must run before the mark is drawn, so that it cannot come later and
    // disturb the mark.
    PumpWaitingMessages();
    HDC dc = GetDC(window);
    HBRUSH brush = CreateSolidBrush(blue);
    const RECT mark{100, 0, 110, 10};
    FillRect(dc, &mark, brush);
    DeleteObject(brush);
    ReleaseDC(window, dc);
    window.Scroller->ScrollTo(3, 0);
    EXPECT_EQ(window.Scroller->XPos, 3);
    // Three units of 10 pixels move the picture 30 to the left, so the mark at 100 is now at 70.
    // The pixel at 100 shows what was at 130.
    EXPECT_EQ(pixelAt(window, 70, 5), blue);
    EXPECT_EQ(pixelAt(window, 100, 5), white);
}

// Paints a square at a fixed place of its content; the paint sees the scroller's origin.
class ContentWindow : public ScrolledWindow {
public:
    void Paint(HDC dc, bool, TRect& rect) override
    {
        paintRect = rect;
        GetClipBox(dc, &clipBox);
        deviceOrigin = POINT{0, 0};
        // Turning the device's corner into logical coordinates tells how far the content is
        // scrolled: 30, 20 after a scroll to 3, 2 in units of 10.
        DPtoLP(dc, &deviceOrigin, 1);
        HBRUSH brush = CreateSolidBrush(colour);
        const RECT square{100, 40, 110, 50};
        FillRect(dc, &square, brush);
        DeleteObject(brush);
    }
    COLORREF colour = blue;
    TRect paintRect;
    RECT clipBox;
    POINT deviceOrigin;
};

TEST_F(ScrollerTest, APaintDrawsItsContentThroughTheScrollOriginAndWithinTheUpdate)
{
    ContentWindow window;
    ASSERT_TRUE(window.Create());
    window.ShowWindow(SW_SHOW);
    window.Scroller->SetUnits(10, 10);
    window.Scroller->SetRange(200, 100);
    window.Scroller->ScrollTo(3, 2);
    window.Invalidate();
    window.UpdateWindow();
    const TRect client = window.GetClientRect();
    EXPECT_EQ(window.paintRect, client.OffsetBy(30, 20)) << "the paint's rectangle is logical";
    EXPECT_EQ(window.clipBox, RECT(client.OffsetBy(30, 20)));
    EXPECT_EQ(window.deviceOrigin, (POINT{30, 20}));
    // The logical square from 100, 40 to 110, 50 lands at 70, 20 to 80, 30 on the image. At 105,
    // 45 it would show if the origin were ignored.
    EXPECT_EQ(imagePixel(window, 75, 25), blue);
    EXPECT_EQ(imagePixel(window, 105, 45), white);

    // An update that covers half the square: only that half is drawn again.
    window.colour = red;
    window.InvalidateRect(TRect(0, 0, 75, 100), false);
    window.UpdateWindow();
    // The update from 0, 0 to 75, 100 becomes 30, 20 to 105, 120 in logical terms. Its right edge
    // cuts the square at image column 75, so 74 turns red and 75 stays blue.
    EXPECT_EQ(window.clipBox, (RECT{30, 20, 105, 120}));
    EXPECT_EQ(imagePixel(window, 74, 25), red);
    EXPECT_EQ(imagePixel(window, 75, 25), blue);
}

// A window whose class may ask for its own device context; its paint keeps the context
// it was given and what its clip box was.
class OwnDCWindow : public TWindow {
public:
    explicit OwnDCWindow(bool own)
        : TWindow(nullptr)
        , own_(own)
    {
        Attr.W = 100;
        Attr.H = 60;
    }
    void GetWindowClass(WNDCLASSA& windowClass) override
    {
        TWindow::GetWindowClass(windowClass);
        if (own_)
            windowClass.style |= CS_OWNDC;
    }
    void Paint(HDC dc, bool, TRect&) override
    {
        paintDC = dc;
        GetClipBox(dc, &paintClip);
    }
    HDC paintDC = nullptr;
    RECT paintClip;

private:
    bool own_;
};

using WindowDCTest = WindowTest;

TEST_F(WindowDCTest, AnOwnContextKeepsItsStateBetweenUsesAndAFreshOneStartsOver)
{
    for (bool own : {true, false}) {
        SCOPED_TRACE(own ? "own" : "fresh");
        OwnDCWindow window(own);
        ASSERT_TRUE(window.Create());
        window.ShowWindow(SW_SHOW);
        PumpWaitingMessages();
        HDC first = GetDC(window);
        ASSERT_NE(first, nullptr);
        SetViewportOrgEx(first, 10, 5, nullptr);
        SetTextColor(first, blue);
        HPEN pen = CreatePen(PS_SOLID, 1, blue);
        SelectObject(first, pen);
        ReleaseDC(window, first);

        HDC second = GetDC(window);
        // Equal handles are demanded of the own context alone. A fresh one may or may not get the
        // same handle value again.
        if (own) {
            EXPECT_EQ(second, first);
        }
        POINT origin;
        GetViewportOrgEx(second, &origin);
        EXPECT_EQ(origin, (own ? POINT{10, 5} : POINT{0, 0}));
        EXPECT_EQ(GetTextColor(second), own ? blue : black);
        // The line begins at logical 0, 0. With the kept origin and pen it is blue from image
        // point 10, 5; with the defaults it is black from 0, 0.
        MoveToEx(second, 0, 0, nullptr);
        LineTo(second, 20, 0);
        ReleaseDC(window, second);
        EXPECT_EQ(imagePixel(window, 10, 5), own ? blue : white);
        EXPECT_EQ(imagePixel(window, 0, 0), own ? white : black);

        // A paint gets the same context, limited to the update while it lasts.
        window.InvalidateRect(TRect(0, 0, 20, 20), false);
        window.UpdateWindow();
        if (own) {
            EXPECT_EQ(window.paintDC, first);
        }
        // The clip box is logical, so the kept origin is subtracted: 0 - 10, 0 - 5, 20 - 10, 20 -
        // 5.
        EXPECT_EQ(window.paintClip, (own ? RECT{-10, -5, 10, 15} : RECT{0, 0, 20, 20}));
        HDC after = GetDC(window);
        RECT whole;
        GetClipBox(after, &whole);
        // After the paint the limit is gone and the full 100 by 60 area is back, again seen from
        // the kept origin.
        EXPECT_EQ(whole, (own ? RECT{-10, -5, 90, 55} : RECT{0, 0, 100, 60}));
        // GDI does not delete a pen that is selected into a context, and the own context still
        // holds this one. Selecting a stock pen lets the DeleteObject below succeed.
        SelectObject(after, GetStockObject(BLACK_PEN));
        ReleaseDC(window, after);
        EXPECT_TRUE(DeleteObject(pen));
    }
}

TEST_F(WindowDCTest, AContextHeldPastItsWindowFailsInsteadOfDrawing)
{
    for (bool own : {true, false}) {
        OwnDCWindow window(own);
        ASSERT_TRUE(window.Create());
        HDC dc = GetDC(window);
        ASSERT_NE(dc, nullptr);
        // The window goes while its context is still held. Drawing through the context must then
        // report failure, and giving it back must still return 1.
        window.Destroy();
        EXPECT_EQ(SetPixel(dc, 1, 1, blue), CLR_INVALID) << own;
        EXPECT_EQ(ReleaseDC(window, dc), 1);
    }
}

} // namespace
