#pragma once
// A fake window for slate cores: a backing image with its device context, and records
// of what the core asked of its window. Fake windows sit side by side on a fake screen,
// so that drags between slates can be driven.

#include "platform/gdi/Dc.h"
#include "platform/win32/Messages.h"
#include "slate/core/KrSlateCore.h"
#include "slate/core/WindowServices.h"
#include "slate/icons/IconGroup.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A memory context with its own bitmap selected: the window's screen.
class BackingDC : public TMemoryDC {
public:
    BackingDC(int width, int height);
    ~BackingDC() override;

private:
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

class FakeServices : public WindowServices {
public:
    FakeServices(KrSlateCore& core, int width = 400, int height = 300, POINT screenOrigin = {0, 0});
    ~FakeServices() override;

    void detachCore() override { core = nullptr; ++detached; }
    bool invalidateAll() override;
    HWND getHandle() override { return reinterpret_cast<HWND>(this); }
    TWindow* getWindow() override { return nullptr; }
    void showGridOptions(KrSlateCore*) override { ++gridDialogs; }
    void showAlignmentDialog(int) override {}
    void showFontDialog(int, int) override {}
    void setTitle(const std::string& text) override { title = text; }
    void updateWindow() override { ++updates; }
    void showDrawing() override { ++drawingsShown; }
    void setSystemCursor(UINT id) override;
    void captureMouse() override { captured = true; }
    void releaseMouse() override { captured = false; }
    void fitScrollRange() override { ++scrollFits; }
    void setScrollUnits(int, int) override {}
    bool hasScroller() override { return scroller; }
    void scrollTo(const POINT&) override {}
    void centreView() override {}
    void closeWindow() override {}
    void bringToTop() override {}
    RECT clientRect() override { return {0, 0, width, height}; }
    POINT clientToScreen(POINT client) override { return {client.x + screenOrigin.x, client.y + screenOrigin.y}; }
    POINT screenToClient(HWND window, POINT screen) override;
    HWND slateWindowAt(POINT screen) override;
    LRESULT sendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    TDC& dc() { return *getDC(); }
    COLORREF devicePixel(int x, int y);
    std::vector<COLORREF> screenPixels();

    KrSlateCore* core;
    int width;
    int height;
    POINT screenOrigin;
    bool scroller = false;
    bool captured = false;
    int invalidatedAll = 0;
    int updates = 0;
    int drawingsShown = 0; // drawings outside painting put on the screen
    int scrollFits = 0;
    int gridDialogs = 0;
    int detached = 0;
    std::string title;
    std::vector<RECT> invalidated; // device rectangles
    std::vector<UINT> systemCursors;
    std::vector<std::pair<HWND, UINT>> sent;

protected:
    bool invalidateDeviceRect(const RECT& deviceRect, bool) override
    {
        invalidated.push_back(deviceRect);
        return true;
    }
    std::unique_ptr<TDC> createDC() override { return std::make_unique<BackingDC>(width, height); }
};

// A plain icon that fills its bounds and answers chosen capabilities and sort keys.
class TestIcon : public Icon {
public:
    TestIcon(KrSlateCore* core, RECT bounds, UINT capabilities = 0xF69, IconGroup* owner = nullptr)
        : Icon(core, bounds, owner)
        , caps(capabilities)
    {
    }
    UINT getCapabilities() override { return caps; }
    int getSortKey() override { return sortKey; }
    std::int16_t getRotation() override { return rotation; }
    void draw(TDC& dc, const RECT*, int) override;
    void drawContents(Gdiplus::Graphics& graphics, int, int) override;
    int onCommand(KrSlateCore*, int command) override;
    int buildContextMenu(HMENU menu) override;
    // With keyed options: builds them through the slate's menu model.
    int prepareContextMenu(KrMenu* menu) override;
    std::string getClassName() override { return "TestIcon"; }

    UINT caps;
    int sortKey = 0;
    std::int16_t rotation = 0;
    COLORREF colour = RGB(0, 0, 255);
    std::vector<int> commands;
    int commandAnswer = 2;
    std::vector<std::string> menuLabels; // appended to the popup with ids from 23001
    std::vector<std::pair<std::string, int>> menuKeys; // options with keys
    std::vector<float> drawnAt;          // effective transform elements of each GDI+ pass
    std::function<void()> onCommandHook;
};

// Mouse gestures in device points.
void press(KrSlateCore& core, int x, int y, UINT flags = 0);
void moveTo(KrSlateCore& core, int x, int y, UINT flags = MK_LBUTTON);
void release(KrSlateCore& core, int x, int y, UINT flags = 0);
void dragFromTo(KrSlateCore& core, POINT from, POINT to, UINT flags = 0);
void click(KrSlateCore& core, int x, int y, UINT flags = 0);

RECT boundsOf(Icon* icon);

// Resets the program-wide values that slates share between tests.
void resetSlateGlobals();
