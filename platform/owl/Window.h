#pragma once
// The framework's window. A TWindow object exists before its window does: Create makes
// the handle (HWND, from the layer's registry) and a Qt widget, then SetupWindow, whose
// base creates the child windows. Messages reach WindowProc, which looks them up in the
// class's response table and gives the rest to DefWindowProc.
//
// Children: a window keeps the windows made with it as parent and deletes the ones still
// there when it is deleted; a child deleted first takes itself off its parent's list.
// Top-level windows (no parent) are shown only by ShowWindow; a child window is shown
// when its style has WS_VISIBLE.
//
// Each window with a client area owns a backing image of the client size, which is its
// screen: paints (BeginPaint, GetDC) draw into it and the widget only copies it out.
// InvalidateRect collects an update region and schedules one WM_PAINT; UpdateWindow
// paints now. A window that is not visible is painted once it is shown.
//
// Texts (titles, captions, control texts) are GB2312 bytes.

#include "platform/owl/EventHandler.h"
#include "platform/owl/Geometry.h"
#include "platform/win32/MessageBox.h"

#include <memory>
#include <string>
#include <vector>

class TApplication;
class TModule;
class TScroller;
class WindowPeer;

struct TWindowAttr {
    DWORD Style = WS_CHILD | WS_VISIBLE;
    DWORD ExStyle = 0;
    int X = 0;
    int Y = 0;
    int W = 0;
    int H = 0;
    int Id = 0;
    int AccelTable = 0; // accelerator resource id; 0: none
    LPARAM Param = 0;
};

// What a window class says about its windows. hbrBackground: null (no erasing), a
// system colour index + 1, or a solid brush.
struct WNDCLASSA {
    UINT style = 0;
    HBRUSH hbrBackground = nullptr;
};
using WNDCLASS = WNDCLASSA;

class TWindow : public virtual TEventHandler {
public:
    TWindow(TWindow* parent, const char* title = nullptr, TModule* module = nullptr);
    ~TWindow() override;
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    // --- creation and lifetime
    // False when the parent has no window yet or no GUI can be had.
    virtual bool Create();
    // Destroys the window (children first after this one's WM_DESTROY); the object stays.
    virtual void Destroy(int retVal = 0);
    virtual void SetupWindow();
    virtual void CleanupWindow() {}
    // True when every child may close.
    virtual bool CanClose();
    // CanClose, then Destroy.
    virtual void CloseWindow(int retVal = 0);
    // Runs while the message queue is empty; answers whether it wants more. The base asks
    // the children.
    virtual bool IdleAction(long idleCount);
    // Looks at a queued message before it is dispatched; true eats it. The base
    // translates accelerators of Attr.AccelTable.
    virtual bool PreProcessMsg(MSG& msg);

    HWND GetHandle() const { return handle_; }
    operator HWND() const { return handle_; }
    bool IsWindow() const { return handle_ != nullptr; }
    HWND GetParentH() const;
    TWindow* GetParentO() const { return Parent; }
    // Moves the window under another parent (or none); its widget follows when it exists.
    void SetParent(TWindow* newParent);
    const std::vector<TWindow*>& GetChildren() const { return children_; }
    TWindow* ChildWithId(int id) const;
    int GetId() const { return Attr.Id; }
    TApplication* GetApplication() const;
    bool IsMainWindow() const;

    // --- class
    // GB2312 bytes.
    virtual const char* GetClassName();
    // The base: CS_DBLCLKS, background COLOR_WINDOW + 1.
    virtual void GetWindowClass(WNDCLASSA& windowClass);
    UINT GetClassStyle() const { return classStyle_; }

    // --- messages
    TResult SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Dispatches through WindowProc with the message kept for DefaultProcessing.
    TResult HandleMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual TResult WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual TResult DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // DefWindowProc with the message being handled.
    TResult DefaultProcessing();
    // Menu and accelerator commands (control null) and control notifications. Answers 0
    // when a row of this window's table took it, 1 when none did.
    virtual TResult EvCommand(UINT id, HWND hWndCtl, UINT notifyCode);
    // The base offers the enabler to this window's table only.
    virtual void EvCommandEnable(TCommandEnabler& enabler);
    // Offers the enabler to start and its parents up to this window, then to this window
    // when start is not below it, then to the application; stops once it is handled.
    // Does not apply the default (TCommandEnabler::ApplyDefault).
    void RouteCommandEnable(HWND start, TCommandEnabler& enabler);

    // --- text
    void SetCaption(const char* title);
    const char* GetCaption() const { return Title.c_str(); }
    void SetWindowText(const char* text) { SetCaption(text); }
    std::string GetWindowText() const;
    int GetWindowText(char* buffer, int size) const;
    int GetWindowTextLength() const;

    // --- showing and geometry (client coordinates of the parent)
    // A top-level window whose style has WS_MAXIMIZE opens maximised at its first
    // plain show.
    bool ShowWindow(int command);
    bool IsWindowVisible() const;
    bool EnableWindow(bool enable);
    bool IsWindowEnabled() const;
    bool IsZoomed() const;
    bool IsIconic() const;
    bool MoveWindow(int x, int y, int width, int height, bool repaint = false);
    bool MoveWindow(const TRect& rect, bool repaint = false);
    bool SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags);
    TRect GetClientRect() const;
    void GetClientRect(TRect& rect) const { rect = GetClientRect(); }
    // In screen coordinates.
    TRect GetWindowRect() const;
    void ClientToScreen(TPoint& point) const;
    void ScreenToClient(TPoint& point) const;
    void BringWindowToTop();

    // --- painting
    void Invalidate(bool erase = true);
    void InvalidateRect(const TRect& rect, bool erase = true);
    void Validate();
    void ValidateRect(const TRect& rect);
    void UpdateWindow();
    bool GetUpdateRect(TRect& rect, bool erase = false);
    // Shifts the client area's image by dx, dy and invalidates what comes into view.
    void ScrollWindow(int dx, int dy, const TRect* scroll = nullptr, const TRect* clip = nullptr);
    // Called by the base WM_PAINT handler with the update rectangle (in logical
    // coordinates when a scroller sets the origin); erase is true when the background
    // was not erased.
    virtual void Paint(HDC dc, bool erase, TRect& rect);

    // --- focus, capture, timers
    HWND SetFocus();
    HWND SetCapture();
    void ReleaseCapture();
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse);
    bool KillTimer(UINT_PTR id);

    // --- scroll bars of the window (SB_HORZ, SB_VERT)
    int SetScrollPos(int bar, int pos, bool redraw = true);
    int GetScrollPos(int bar) const;
    void SetScrollRange(int bar, int min, int max, bool redraw = true);
    void GetScrollRange(int bar, int& min, int& max) const;

    int MessageBox(const char* text, const char* caption = nullptr, UINT type = MB_OK);
    void DragAcceptFiles(bool accept);

    // --- dialog items (children by id)
    HWND GetDlgItem(int id) const;
    void SetDlgItemText(int id, const char* text);
    std::string GetDlgItemText(int id) const;
    void SetDlgItemInt(int id, UINT value, bool isSigned = true);
    UINT GetDlgItemInt(int id, bool* translated = nullptr, bool isSigned = true) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;

    // --- default handlers (rows of TWindow's table, or for derived handlers to call)
    void EvSize(UINT sizeType, const TSize& size);
    void EvPaint();
    bool EvEraseBkgnd(HDC dc);
    // An owner-drawn child's drawing: default processing (draws nothing).
    void EvDrawItem(UINT controlId, DRAWITEMSTRUCT& draw);
    void EvClose();
    void EvDestroy();
    void EvHScroll(UINT scrollCode, UINT thumbPos, HWND hWndCtl);
    void EvVScroll(UINT scrollCode, UINT thumbPos, HWND hWndCtl);
    void EvActivate(UINT active, bool minimized, HWND other);
    void EvMDIActivate(HWND activated, HWND deactivated);
    bool EvSetCursor(HWND window, UINT hitTest, UINT mouseMessage);
    void EvMove(const TPoint& clientOrigin);
    bool EvMoving(UINT side, TRect& rect);
    void EvChar(UINT key, UINT repeatCount, UINT flags);
    void EvKeyDown(UINT key, UINT repeatCount, UINT flags);
    void EvKeyUp(UINT key, UINT repeatCount, UINT flags);
    void EvLButtonDown(UINT modKeys, const TPoint& point);
    void EvLButtonUp(UINT modKeys, const TPoint& point);
    void EvLButtonDblClk(UINT modKeys, const TPoint& point);
    void EvRButtonDown(UINT modKeys, const TPoint& point);
    void EvRButtonUp(UINT modKeys, const TPoint& point);
    void EvMouseMove(UINT modKeys, const TPoint& point);
    void EvTimer(UINT timerId);
    void EvSetFocus(HWND lost);
    void EvKillFocus(HWND getting);
    void EvDestroyClipboard();

    std::string Title;
    TWindowAttr Attr;
    TWindow* Parent = nullptr;
    // Owned; deleted with the window.
    TScroller* Scroller = nullptr;

    // Platform-internal.
    WindowPeer* Peer() const { return peer_.get(); }
    void peerResized(int clientWidth, int clientHeight);
    void peerMoved();
    void peerShown();

protected:
    // The Qt side of this kind of window.
    virtual std::unique_ptr<WindowPeer> CreatePeer();
    // The peer exists: state kept before the window existed goes to it.
    virtual void PeerReady() {}
    // Creates the children that have no window yet.
    void CreateChildren();
    // Makes the handle and widget without SetupWindow (dialogs and controls from templates).
    bool CreateHandle();
    // A child is leaving (deleted, or moved to another parent).
    virtual void ChildRemoved(TWindow* child) { (void)child; }
    // Children made by the framework itself (dialog items without an object), deleted
    // with the window.
    void AdoptAutoChild(TWindow* child);

private:
    friend class TApplication;
    void removeChild(TWindow* child);
    void releaseResources();

    HWND handle_ = nullptr;
    std::unique_ptr<WindowPeer> peer_;
    std::vector<TWindow*> children_;
    std::vector<TWindow*> autoChildren_;
    UINT classStyle_ = 0;
    HBRUSH background_ = nullptr;
    bool destroying_ = false;
    bool setupDone_ = false;
    bool shownOnce_ = false;
    SIZE lastSize_{-1, -1};
    POINT lastOrigin_{-1 << 30, -1 << 30};
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    struct Current {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    Current current_{WM_NULL, 0, 0};

    DECLARE_RESPONSE_TABLE(TWindow);
};

// The window object of a handle, or null.
TWindow* GetWindowPtr(HWND window);
