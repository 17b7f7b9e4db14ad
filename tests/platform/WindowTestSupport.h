#pragma once
// Shared pieces of the window-layer tests: a GUI application, a window that records
// the messages it gets, and pixels of a backing image.

#include "platform/app/GuiApplication.h"
#include "platform/owl/Window.h"
#include "platform/window/Messaging.h"
#include "platform/window/WindowApi.h"

#include <gtest/gtest.h>

#include <vector>

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ensureWidgetApplication()); }
    void TearDown() override { PumpWaitingMessages(); }
};

// A window that keeps every message it is given.
class RecordingWindow : public TWindow {
public:
    explicit RecordingWindow(TWindow* parent = nullptr, const char* title = nullptr)
        : TWindow(parent, title)
    {
    }
    TResult WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        messages.push_back(MSG{GetHandle(), message, wParam, lParam, 0, {}});
        return TWindow::WindowProc(message, wParam, lParam);
    }
    // The messages of these numbers, in order.
    std::vector<MSG> only(std::initializer_list<UINT> numbers) const
    {
        std::vector<MSG> found;
        for (const MSG& m : messages)
            for (UINT n : numbers)
                if (m.message == n)
                    found.push_back(m);
        return found;
    }
    std::vector<MSG> messages;
};

// The colour of a client pixel of the window's backing image.
inline COLORREF pixelAt(HWND window, int x, int y)
{
    HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}
