#pragma once
// Slates in real windows: a shown top-level window holding one KrOwlSlate, a core that
// chooses scrolling, double buffering and its extent, and pixels of the slate's client
// area.

#include "support/slate/SlateTestSupport.h"

#include "platform/app/GuiApplication.h"
#include "platform/window/Messaging.h"
#include "platform/window/WindowApi.h"
#include "resources/StudioResources.h"
#include "slate/host/KrOwlSlate.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

class HostedCore : public KrSlateCore {
public:
    explicit HostedCore(bool scrollable = false, bool doubleBuffered = true, bool* deleted = nullptr)
        : deleted_(deleted)
    {
        scrollable_ = scrollable;
        doubleBuffered_ = doubleBuffered;
    }
    ~HostedCore() override
    {
        if (deleted_)
            *deleted_ = true;
    }
    void getExtent(SIZE& size) override
    {
        if (extent)
            size = *extent;
        else
            KrSlateCore::getExtent(size);
    }

    std::optional<SIZE> extent;

private:
    bool* deleted_;
};

class SlateWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The slate (outer size width x height, a one-pixel border) alone in a shown window.
    template <class Slate = KrOwlSlate>
    Slate& open(KrSlateCore* core, bool ownsCore = false, int width = 302, int height = 202)
    {
        frame_ = makeFrame(width, height);
        auto* slate = new Slate(frame_.get(), core, "slate", 0, 0, width, height, ownsCore);
        showFrame();
        return *slate;
    }
    TestIcon* add(KrSlateCore& core, RECT bounds, UINT caps = 0xF69);
    void closeFrame();

    std::unique_ptr<TWindow> frame_;

private:
    static std::unique_ptr<TWindow> makeFrame(int width, int height);
    void showFrame();
};

// The colour of a device pixel of the window's client area.
COLORREF clientPixel(HWND window, int x, int y);
// Sends a mouse message with the point packed as Win32 does.
void sendMouse(HWND window, UINT message, int x, int y, UINT keys = 0);
