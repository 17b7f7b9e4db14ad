#pragma once
// The window services of a core hosted by a KrOwlSlate: the window's handle, device
// contexts, invalidation, capture, caption, dialogs and scrolling. The scroller
// operations do nothing when the window has no scroller.

#include "slate/core/WindowServices.h"

class KrOwlSlate;
class TScroller;

class OwlWindowServices : public WindowServices {
public:
    OwlWindowServices(KrOwlSlate* window, bool ownsCore);
    // Deletes the window's core when the services own it, else unlinks it.
    ~OwlWindowServices() override;

    void detachCore() override;
    bool invalidateAll() override;
    HWND getHandle() override;
    TWindow* getWindow() override;
    void showGridOptions(KrSlateCore* core) override;
    void showAlignmentDialog(int argument) override;
    void showFontDialog(int first, int second) override;
    void setTitle(const std::string& text) override;
    void updateWindow() override;
    void showDrawing() override;
    void captureMouse() override;
    void releaseMouse() override;
    // Ranges and pages from the core's extent and the client area.
    void fitScrollRange() override;
    void setScrollUnits(int x, int y) override;
    bool hasScroller() override;
    void scrollTo(const POINT& point) override;
    // Scrolls the middle of the extent to the middle of the client area.
    void centreView() override;
    void closeWindow() override;
    void bringToTop() override;
    RECT clientRect() override;
    POINT clientToScreen(POINT client) override;
    POINT screenToClient(HWND window, POINT screen) override;
    HWND slateWindowAt(POINT screen) override;
    LRESULT sendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    virtual void getScrollUnits(int& x, int& y);
    virtual void getTotalUnits(long& x, long& y);
    virtual void setTotalUnits(long x, long y);
    virtual void setScrollRange(long x, long y);

protected:
    bool invalidateDeviceRect(const RECT& deviceRect, bool erase) override;
    std::unique_ptr<TDC> createDC() override;

private:
    TScroller* scroller() const;
    // The scroller with the core's extent; null (extent untouched) without either.
    TScroller* scrollerAndExtent(SIZE& extent) const;

    KrOwlSlate* window_;
};
