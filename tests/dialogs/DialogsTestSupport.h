#pragma once
// The dialogs' tests run on the studio's templates in a GUI application, with message
// boxes and dialogs answered by their test hooks.

#include "model/manager/ProductionManager.h"
#include "platform/app/GuiApplication.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WindowApi.h"
#include "platform/owl/Dialog.h"
#include "platform/win32/MessageBox.h"
#include "platform/window/Messaging.h"
#include "resources/StudioResources.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ensureWidgetApplication());
        registerStudioResources();
    }
    void TearDown() override { PumpWaitingMessages(); }

    MessageBoxRecorder boxes;
    DialogDriver driver;
};

// The studio's chooser stands in: it records the colour it starts with and answers
// the next scripted choice (none: cancel).
class ChoosingManager : public ProductionManager {
public:
    int chooseColour(TWindow*, std::uint32_t& colour) override
    {
        offered.push_back(colour);
        if (!choice)
            return IDCANCEL;
        colour = *choice;
        return IDOK;
    }
    std::optional<std::uint32_t> choice;
    std::vector<std::uint32_t> offered;
};

// A command as a click of the control with that id sends it (for ids that two controls
// of a template share).
inline void sendCommand(DialogTester& t, int id) { t.dialog().SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// How many pixels of the control show the colour, after it painted.
inline int pixelsOf(DialogTester& t, int id, COLORREF colour)
{
    HWND control = t.dialog().ChildWithId(id)->GetHandle();
    InvalidateRect(control, nullptr, TRUE);
    UpdateWindow(control);
    RECT client;
    GetClientRect(control, &client);
    HDC dc = GetDC(control);
    int count = 0;
    for (int y = client.top; y < client.bottom; ++y)
        for (int x = client.left; x < client.right; ++x)
            count += GetPixel(dc, x, y) == colour;
    ReleaseDC(control, dc);
    return count;
}
