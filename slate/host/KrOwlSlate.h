#pragma once
// The window that hosts one slate core: it turns window messages and the editing
// commands into calls on the core, paints the core (through an off-screen bitmap when
// the core asks for double buffering), gives a scrollable core scroll bars and answers
// the core's requests through its OwlWindowServices. The stage and the timeline derive
// from it and override its virtual operations.
//
// Mouse messages and WM_SIZE go to the core directly; everything else goes through the
// virtual operations below, so that a subclass can intercept it. Every operation that
// calls the core does nothing (and answers false or 0) while there is no core; an
// enabler is then left as the route found it.

#include "platform/gdi/Dc.h"
#include "platform/owl/Scroller.h"
#include "platform/owl/Window.h"
#include "platform/win32/Menu.h"

#include <memory>
#include <string>

class Icon;
class KrSlateCore;
class OwlWindowServices;
class Subject;
class UpdateData;

class KrOwlSlate : public TWindow {
public:
    // Styles the window adds to its own: always, and for a scrollable core.
    static constexpr DWORD SlateStyle = WS_CHILD | WS_BORDER;
    static constexpr DWORD ScrollStyle = WS_HSCROLL | WS_VSCROLL;

    // The core becomes the window's (its services are the window's from here on);
    // ownsCore: the window deletes it.
    KrOwlSlate(TWindow* parent, KrSlateCore* core, const char* title, bool ownsCore);
    KrOwlSlate(TWindow* parent, KrSlateCore* core, const char* title, int x, int y, int width, int height,
               bool ownsCore, TModule* module = nullptr);
    // Frees the off-screen bitmap and memory context (whether or not the core is still
    // there), then the services, which delete an owned core.
    ~KrOwlSlate() override;

    bool IdleAction(long idleCount) override;
    bool CanClose() override;
    // The drag messages between slates go to the core.
    TResult DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc, bool erase, TRect& rect) override;
    const char* GetClassName() override;
    void GetWindowClass(WNDCLASSA& windowClass) override;
    void SetupWindow() override;

    virtual void hook1(int argument);
    virtual void hook2(int argument);
    virtual void EvActivate(UINT state, bool minimized, HWND other);
    virtual void EvMDIActivate(HWND activated, HWND deactivated);
    // True over the client area (the cursor the core set stays).
    virtual bool EvSetCursor(HWND window, UINT hitTest, UINT mouseMessage);
    virtual bool buildContextMenu(HMENU menu, int x, int y);
    virtual bool addIcon(Icon* icon);
    virtual void clearAll();
    virtual void refreshPage();
    virtual void menuCommand(UINT id);
    virtual void subjectUpdate(UpdateData* update);
    virtual void observeSubject(Subject* subject);
    virtual void coreHook();
    virtual bool clipboardAction(int mode);
    virtual void CmCut();
    virtual void CmCopy();
    virtual void CeCopy(TCommandEnabler& enabler);
    virtual void CmPaste();
    virtual void CePaste(TCommandEnabler& enabler);
    virtual void CmDelete();
    virtual void CeDelete(TCommandEnabler& enabler);
    virtual void CmUndo();
    virtual void CeUndo(TCommandEnabler& enabler);
    virtual void CmRedo();
    virtual void CeRedo(TCommandEnabler& enabler);
    virtual void CmGridOptions();
    virtual void CmAlignCentre();
    virtual void CmAlignLeft();
    virtual void CmAlignRight();
    virtual void CmBringToFront();
    virtual void CmSendToBack();
    virtual void setPageSize(int width, int height, bool atOrigin);
    virtual void removeIcon(Icon* icon);
    virtual void EvDestroyClipboard();
    virtual void EvMove(const TPoint& origin);
    virtual bool EvMoving(UINT side, TRect& rect);
    virtual void EvChar(UINT key, UINT repeatCount, UINT flags);
    virtual int windowKind();
    virtual void drawPageBorder(TDC& dc);
    virtual void drawGrid(TDC& dc, const RECT& clip, const SIZE& extent);
    // Key-down messages: the core moves the selection with the arrow keys.
    virtual void EvKeyDown(UINT key, UINT repeatCount, UINT flags);

    void setGridVisible(bool visible);

    KrSlateCore* getCore() const { return core_; }
    OwlWindowServices* getServices() const { return services_.get(); }
    // The off-screen bitmap of the last double-buffered paint, or none.
    const TBitmap* offscreenBitmap() const { return offscreenBitmap_.get(); }
    const TMemoryDC* memoryDC() const { return memoryDC_.get(); }

private:
    friend class OwlWindowServices;

    void init(KrSlateCore* core, bool ownsCore);
    // The rows that go to the core directly.
    void EvLButtonDblClk(UINT modKeys, const TPoint& point);
    void EvLButtonDown(UINT modKeys, const TPoint& point);
    void EvLButtonUp(UINT modKeys, const TPoint& point);
    void EvMouseMove(UINT modKeys, const TPoint& point);
    void EvRButtonDown(UINT modKeys, const TPoint& point);
    void EvRButtonUp(UINT modKeys, const TPoint& point);
    void EvSize(UINT sizeType, const TSize& size);
    void CeCut(TCommandEnabler& enabler);

    std::unique_ptr<TMemoryDC> memoryDC_;
    std::unique_ptr<TBitmap> offscreenBitmap_;
    KrSlateCore* core_ = nullptr;
    std::unique_ptr<OwlWindowServices> services_;
    std::string className_;

    DECLARE_RESPONSE_TABLE(KrOwlSlate);
};

// The scroller of a scrollable core: no automatic scrolling while dragging, and a
// scroll-bar update that sets range and page only when they change, never re-entrantly.
// A bar's maximum is the range - 1 clamped to 0 ... 32767; scroll positions are scaled
// onto it (TScroller), so that a longer range still scrolls to its end.
class KrScroller : public TScroller {
public:
    KrScroller(TWindow* window, int xUnit, int yUnit, long xRange, long yRange);
    void SetSBarRange() override;

private:
    int nesting_ = 0;
};
