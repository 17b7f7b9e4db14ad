#pragma once
// What a slate core asks of its window: the handle, a device context, invalidation,
// cursors, mouse capture, message boxes, the grid dialog, the title and scrolling. The
// host window supplies the window-system side; the core never touches the window
// itself.

#include "platform/win32/Types.h"

#include <memory>
#include <string>

class KrSlateCore;
class TDC;
class TWindow;

class WindowServices {
public:
    // ownsCore: the host deletes the core when the services go.
    explicit WindowServices(bool ownsCore);
    virtual ~WindowServices();
    WindowServices(const WindowServices&) = delete;
    WindowServices& operator=(const WindowServices&) = delete;

    // False without a window handle; otherwise the logical rectangle is converted to
    // device coordinates (once, here) and invalidated.
    virtual bool invalidateRect(const RECT& rect, bool erase);
    // The window forgets its core (the core calls it while it is destroyed).
    virtual void detachCore() = 0;
    // The whole client area, with erasing.
    virtual bool invalidateAll() = 0;
    // The button pressed; a null caption gives the system's default one.
    virtual int messageBox(const char* text, const char* caption, UINT flags);
    virtual HWND getHandle() = 0;
    // None without a window handle; otherwise one context kept from the first call on
    // that had a client area to draw on.
    virtual TDC* getDC();
    virtual TWindow* getWindow() = 0;
    virtual void showGridOptions(KrSlateCore* core) = 0;
    virtual void showAlignmentDialog(int argument) = 0;
    virtual void showFontDialog(int first, int second) = 0;
    virtual void setTitle(const std::string& text) = 0;
    // Paints what is invalid now.
    virtual void updateWindow() = 0;
    // Shows at once what was drawn through getDC outside painting; nothing here.
    virtual void showDrawing() {}
    virtual void setSystemCursor(UINT id);
    virtual void captureMouse() = 0;
    virtual void releaseMouse() = 0;
    virtual void fitScrollRange() = 0;
    virtual void setScrollUnits(int x, int y) = 0;
    virtual bool hasScroller() = 0;
    virtual void scrollTo(const POINT& point) = 0;
    virtual void centreView() = 0;
    virtual void closeWindow() = 0;
    virtual void bringToTop() = 0;
    // The client rectangle of the window, (0, 0) at its top-left.
    virtual RECT clientRect() = 0;

    // The window-system side of dragging between slates.
    virtual POINT clientToScreen(POINT client) = 0;
    virtual POINT screenToClient(HWND window, POINT screen) = 0;
    // The slate window of this program under a screen point, or none: drag records go to
    // nothing else.
    virtual HWND slateWindowAt(POINT screen) = 0;
    virtual LRESULT sendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;

    bool ownsCore() const { return ownsCore_; }

protected:
    virtual bool invalidateDeviceRect(const RECT& deviceRect, bool erase) = 0;
    // A client-area context of the window.
    virtual std::unique_ptr<TDC> createDC() = 0;

private:
    std::unique_ptr<TDC> cachedDC_;
    bool ownsCore_;
};

// The two registered messages of dragging between slates (registered by every
// WindowServices; the same numbers each time).
UINT dragCanAcceptMessage();
UINT dragDropMessage();
