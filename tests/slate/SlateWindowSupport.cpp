/*
 * Puts slates into real windows for tests, reads their pixels and sends them mouse messages. The
 * application and its resources are made ready before a frame is created. On the way out the frame
 * is closed before the shared state is reset, so no living window sees that state change.
 */
#include "SlateWindowSupport.h"

#include "framework/undo/ChangeManager.h"

void SlateWindowTest::SetUp()
{
    ASSERT_TRUE(ensureWidgetApplication());
    registerStudioResources();
    resetSlateGlobals();
    ChangeManager::discardHistory();
}

void SlateWindowTest::TearDown()
{
    closeFrame();
    resetSlateGlobals();
    ChangeManager::discardHistory();
}

void SlateWindowTest::closeFrame()
{
    frame_.reset();
    // Handles messages still queued after the frame has gone, so none reach the next test.
    PumpWaitingMessages();
}

std::unique_ptr<TWindow> SlateWindowTest::makeFrame(int width, int height)
{
    auto frame = std::make_unique<TWindow>(nullptr, "frame");
    frame->Attr.W = width;
    frame->Attr.H = height;
    return frame;
}

void SlateWindowTest::showFrame()
{
    ASSERT_TRUE(frame_->Create());
    frame_->ShowWindow(SW_SHOW);
    PumpWaitingMessages();
}

TestIcon* SlateWindowTest::add(KrSlateCore& core, RECT bounds, UINT caps)
{
    auto* icon = new TestIcon(&core, bounds, caps);
    core.addIcon(icon, false);
    return icon;
}

COLORREF clientPixel(HWND window, int x, int y)
{
    HDC dc = GetDC(window);
    POINT p{x, y};
    // GetPixel takes logical coordinates, so the device point is converted first.
    DPtoLP(dc, &p, 1);
    const COLORREF colour = GetPixel(dc, p.x, p.y);
    ReleaseDC(window, dc);
    return colour;
}

void sendMouse(HWND window, UINT message, int x, int y, UINT keys)
{
    // WORD keeps the low 16 bits, so -3 is sent as 0xFFFD.
    SendMessage(window, message, keys, MAKELPARAM(WORD(x), WORD(y)));
}
