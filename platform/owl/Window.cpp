/*
 * Gives a window object Win32-style behaviour on top of a Qt widget held by its peer. Create
 * registers a handle, builds the peer, creates the children through SetupWindow and only then lets
 * size and move messages out; Destroy takes this down again and leaves an object without a handle.
 * Messages pass through HandleMessage and WindowProc to the response table, and DefWindowProc
 * takes what no row claims. Painting gathers damage in the peer's update region until a paint
 * message arrives. Because a handler may delete the window, Create, Destroy, HandleMessage and
 * EvPaint hold a copy of alive_ and test it before they go on.
 */
#include "platform/owl/Window.h"

#include "platform/app/GuiApplication.h"
#include "platform/owl/Application.h"
#include "platform/owl/Controls.h"
#include "platform/owl/FrameWindow.h"
#include "platform/owl/Scroller.h"
#include "platform/win32/Cursor.h"
#include "platform/win32/SysColors.h"
#include "platform/window/DropFiles.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Messaging.h"
#include "platform/window/Resources.h"
#include "platform/window/Timers.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowPeer.h"
#include "platform/window/WindowServices.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cstring>

// The base table has rows for these six messages only. Others, such as WM_ERASEBKGND or
// WM_SETCURSOR, need a row in a derived class to reach their Ev method.
DEFINE_RESPONSE_TABLE1(TWindow, TEventHandler)
EV_WM_SIZE, EV_WM_PAINT, EV_WM_CLOSE, EV_WM_DESTROY, EV_WM_HSCROLL, EV_WM_VSCROLL,
END_RESPONSE_TABLE;

namespace {

// The initializer is there for its call, which runs during static initialization; the constant
// itself is not read.
[[maybe_unused]] const bool servicesInstalled = installWindowServices();

// RECT excludes its right and bottom edges, while QRect takes a width and height: left 10 and
// right 30 give a width of 20.
QRect qRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// A window counts as below itself, and a null window is below nothing.
bool isBelow(const TWindow* window, const TWindow* ancestor)
{
    for (; window; window = window->Parent)
        if (window == ancestor)
            return true;
    return false;
}

bool matches(const ACCEL& accel, const MSG& msg)
{
    // The modifiers must match exactly, so an entry for Ctrl+S does not fire while Shift is held
    // as well.
    if (accel.fVirt & FVIRTKEY) {
        if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
            return false;
        const auto down = [](int key) { return GetKeyState(key) < 0; };
        return msg.wParam == accel.key && down(VK_SHIFT) == bool(accel.fVirt & FSHIFT) &&
               down(VK_CONTROL) == bool(accel.fVirt & FCONTROL) && down(VK_MENU) == bool(accel.fVirt & FALT);
    }
    if (msg.message != WM_CHAR && msg.message != WM_SYSCHAR)
        return false;
    // Character entries do not look at Shift or Ctrl, whose effect is already in the character.
    // Alt shows in the message kind, WM_SYSCHAR.
    return msg.wParam == accel.key && (msg.message == WM_SYSCHAR) == bool(accel.fVirt & FALT);
}

} // namespace

TWindow::TWindow(TWindow* parent, const char* title, TModule*)
    : Title(title ? title : "")
    , Parent(parent)
{
    // The parent now owns this window: its destructor deletes what is left in children_.
    if (parent)
        parent->children_.push_back(this);
}

TWindow::~TWindow()
{
    // The derived parts are already gone here, so virtual calls made during this Destroy reach the
    // versions of this class. A derived class that needs its own cleanup has to destroy the window
    // earlier.
    TWindow::Destroy();
    *alive_ = false;
    // Each child's destructor takes it out of children_ through removeChild, which is what ends
    // this loop.
    while (!children_.empty())
        delete children_.back();
    if (Parent)
        Parent->removeChild(this);
    // The scroller belongs to the window, so it must have been made with new and must not be
    // deleted elsewhere while still set here.
    delete Scroller;
    if (TApplication* app = TApplication::Current(); app && app->GetMainWindow() == this)
        app->forgetMainWindow();
}

void TWindow::removeChild(TWindow* child)
{
    // Both lists must forget the child, since the loops in Destroy and CreateChildren look
    // children up there before using them. When the call comes from the child's destructor,
    // ChildRemoved gets an object whose derived parts no longer exist.
    std::erase(children_, child);
    std::erase(autoChildren_, child);
    ChildRemoved(child);
}

// Adopted children are deleted when this window is destroyed, while the others only lose their
// handles and stay until the destructor. Windows with another parent are ignored.
void TWindow::AdoptAutoChild(TWindow* child)
{
    if (child && child->Parent == this)
        autoChildren_.push_back(child);
}

HWND TWindow::GetParentH() const { return Parent ? Parent->GetHandle() : nullptr; }

void TWindow::SetParent(TWindow* newParent)
{
    if (newParent == Parent)
        return;
    if (Parent)
        Parent->removeChild(this);
    Parent = newParent;
    if (Parent)
        Parent->children_.push_back(this);
    if (peer_ && peer_->widget()) {
        QWidget* widget = peer_->widget();
        // Visibility is read first because changing a Qt widget's parent hides it.
        const bool visible = widget->isVisibleTo(widget->parentWidget()) || (Attr.Style & WS_VISIBLE);
        // When the new parent has no peer, the widget is left without a parent widget.
        widget->setParent(Parent && Parent->peer_ ? Parent->peer_->clientWidget() : nullptr);
        if (Parent && Parent->peer_)
            Parent->peer_->childCreated(*this);
        if (visible && Parent)
            widget->show();
    }
}

TWindow* TWindow::ChildWithId(int id) const
{
    // Searches direct children only and returns the first match in list order.
    for (TWindow* child : children_)
        if (child->Attr.Id == id)
            return child;
    return nullptr;
}

TApplication* TWindow::GetApplication() const { return TApplication::Current(); }

bool TWindow::IsMainWindow() const
{
    TApplication* app = TApplication::Current();
    return app && app->GetMainWindow() == this;
}

const char* TWindow::GetClassName() { return "TWindow"; }

void TWindow::GetWindowClass(WNDCLASSA& windowClass)
{
    windowClass.style = CS_DBLCLKS;
    // A system colour is stored as its index plus one in place of a brush handle, which leaves
    // zero free to mean no background. DefWindowProc takes the one off again.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(std::uintptr_t(COLOR_WINDOW + 1));
}

std::unique_ptr<WindowPeer> TWindow::CreatePeer() { return std::make_unique<SurfacePeer>(*this); }

bool TWindow::CreateHandle()
{
    if (handle_)
        return true;
    if (!ensureWidgetApplication())
        return false;
    trackQtFocus();
    WNDCLASSA windowClass;
    GetWindowClass(windowClass);
    classStyle_ = windowClass.style;
    background_ = windowClass.hbrBackground;
    // The handle comes first, so the peer is created for a window that already has one.
    handle_ = registerWindowHandle(this);
    peer_ = CreatePeer();
    // Without a parent peer the widget gets no parent and becomes a top-level window.
    peer_->create(Parent && Parent->peer_ ? Parent->peer_->clientWidget() : nullptr);
    if (Parent && Parent->peer_)
        Parent->peer_->childCreated(*this);
    QWidget* widget = peer_->widget();
    if (widget->isWindow()) {
        // Top-level windows replace a default, zero or negative size with 640 by 480, and a
        // default position with 40.
        const int w = Attr.W == CW_USEDEFAULT || Attr.W <= 0 ? 640 : Attr.W;
        const int h = Attr.H == CW_USEDEFAULT || Attr.H <= 0 ? 480 : Attr.H;
        const int x = Attr.X == CW_USEDEFAULT ? 40 : Attr.X;
        const int y = Attr.Y == CW_USEDEFAULT ? 40 : Attr.Y;
        widget->setGeometry(x, y, w, h);
    } else {
        // Children take 0 for a default value and get no substitute size. A widget that is not
        // top-level was created inside the parent's client widget, so Parent and its peer exist
        // here.
        const auto value = [](int v) { return v == CW_USEDEFAULT ? 0 : v; };
        Parent->peer_->placeChild(*this, QRect(value(Attr.X), value(Attr.Y), value(Attr.W), value(Attr.H)));
    }
    peer_->setText(Title);
    PeerReady();
    if (dynamic_cast<TControl*>(this))
        watchControlKeys(widget);
    if (Attr.Style & WS_DISABLED)
        widget->setEnabled(false);
    if (Attr.ExStyle & WS_EX_ACCEPTFILES)
        peer_->setAcceptsFiles(true);
    peer_->relayout();
    return true;
}

bool TWindow::Create()
{
    if (handle_)
        return true;
    // A child cannot be created before its parent has a handle.
    if (Parent && !Parent->handle_ && (Attr.Style & WS_CHILD))
        return false;
    if (!CreateHandle())
        return false;
    // SetupWindow can destroy or even delete this window. The copied pointer outlives the object
    // and tells the two cases apart from success.
    const auto alive = alive_;
    SetupWindow();
    if (!*alive || !handle_)
        return false;
    // Until this point peerResized only records the size and peerMoved does nothing, so handlers
    // never see these messages before setup is finished. The recorded size is sent now; a negative
    // width means there is none.
    setupDone_ = true;
    if (lastSize_.cx >= 0)
        HandleMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(lastSize_.cx), WORD(lastSize_.cy)));
    if (*alive && handle_)
        peerMoved();
    // Windows without a parent are not shown here and wait for ShowWindow.
    if (*alive && handle_ && Parent && (Attr.Style & WS_VISIBLE))
        peer_->widget()->show();
    else if (*alive && handle_ && (Attr.Style & WS_CHILD))
        peer_->widget()->hide(); // not shown with its parent either, as without WS_VISIBLE
    return handle_ != nullptr;
}

void TWindow::SetupWindow() { CreateChildren(); }

void TWindow::CreateChildren()
{
    // Creating one child may add or remove others, so the loop walks a copy and looks each child
    // up in the live list before touching it. A child that fails to be created does not stop the
    // rest.
    const std::vector<TWindow*> children = children_;
    for (TWindow* child : children)
        if (std::find(children_.begin(), children_.end(), child) != children_.end() && !child->handle_)
            child->Create();
}

// Must run while handle_ is still set, because timers, capture and focus are all found by it.
void TWindow::releaseResources()
{
    killWindowTimers(handle_);
    if (::GetCapture() == handle_)
        ::ReleaseCapture();
    if (::GetFocus() == handle_)
        ::SetFocus(nullptr);
}

void TWindow::Destroy(int)
{
    // A handler that calls Destroy again during the teardown returns here at once.
    if (!handle_ || destroying_)
        return;
    destroying_ = true;
    // Asked before any handler runs, as the answer decides at the end whether the application
    // quits.
    const bool main = IsMainWindow();
    const auto alive = alive_;
    // Cleanup and WM_DESTROY come while the children and the peer still exist, so handlers can
    // still read the controls.
    CleanupWindow();
    HandleMessage(WM_DESTROY);
    if (!*alive)
        return;
    // Children go in reverse list order. The copy and the lookup guard against a child whose
    // destruction removes others.
    const std::vector<TWindow*> children = children_;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (std::find(children_.begin(), children_.end(), *it) != children_.end())
            (*it)->Destroy();
    // Each deleted child removes itself from autoChildren_, so the loop needs a copy.
    const std::vector<TWindow*> automatic = autoChildren_;
    for (TWindow* child : automatic)
        delete child;
    releaseResources();
    unregisterWindowHandle(handle_);
    handle_ = nullptr;
    peer_.reset();
    // Forgetting the last size and origin lets a window created again report both, even when they
    // are the same as before.
    lastSize_ = SIZE{-1, -1};
    lastOrigin_ = POINT{-1 << 30, -1 << 30};
    setupDone_ = false;
    destroying_ = false;
    if (main)
        PostQuitMessage(0);
}

bool TWindow::CanClose()
{
    // A child may change the list while it is being asked, for instance by showing a dialog, so a
    // copy is walked. The first refusal ends the questions.
    const std::vector<TWindow*> children = children_;
    for (TWindow* child : children)
        if (!child->CanClose())
            return false;
    return true;
}

void TWindow::CloseWindow(int retVal)
{
    if (CanClose())
        Destroy(retVal);
}

bool TWindow::IdleAction(long idleCount)
{
    bool more = false;
    // The call stands before "|| more", so later children get their turn even after one has asked
    // for more idle time. Indexing tolerates a list that changes its length.
    for (std::size_t i = 0; i < children_.size(); ++i)
        more = children_[i]->IdleAction(idleCount) || more;
    return more;
}

bool TWindow::PreProcessMsg(MSG& msg)
{
    if (!Attr.AccelTable || !handle_)
        return false;
    const AcceleratorTable* table = findAcceleratorResource(Attr.AccelTable);
    if (!table)
        return false;
    for (const ACCEL& accel : *table) {
        if (!matches(accel, msg))
            continue;
        // Commands of accelerators go to the frame, which offers them along its chain
        // (the focus window first).
        TWindow* target = this;
        // The search starts with this window itself and takes the nearest frame; without one the
        // command stays here.
        for (TWindow* w = this; w; w = w->Parent)
            if (dynamic_cast<TFrameWindow*>(w)) {
                target = w;
                break;
            }
        // The 1 in the high word marks an accelerator, as in Win32. With no control handle,
        // EvCommand looks the command up by its id alone.
        target->SendMessage(WM_COMMAND, MAKEWPARAM(accel.cmd, 1), 0);
        // The key is used up even when nobody handles the command.
        return true;
    }
    return false;
}

TResult TWindow::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The handler runs directly, before this call returns. A window without a handle answers 0.
    return handle_ ? HandleMessage(message, wParam, lParam) : 0;
}

bool TWindow::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return handle_ && ::PostMessage(handle_, message, wParam, lParam);
}

TResult TWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Handlers can send further messages to the same window. Restoring the outer message
    // afterwards keeps DefaultProcessing in the outer handler on the right one.
    const Current saved = current_;
    const auto alive = alive_;
    current_ = {message, wParam, lParam};
    const TResult result = WindowProc(message, wParam, lParam);
    if (*alive)
        current_ = saved;
    return result;
}

TResult TWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // The low word of wParam is the command id, the high word the notification code, and lParam
    // the control's handle, which is null for menus and accelerators.
    case WM_COMMAND: return EvCommand(LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam));
    case WM_COMMAND_ENABLE:
        // lParam points to the sender's enabler object, so this message has to be sent, not
        // posted.
        if (lParam)
            EvCommandEnable(*reinterpret_cast<TCommandEnabler*>(lParam));
        return 0;
    default: break;
    }
    // The window's own table comes first, so a row there hides the application's row for the same
    // message.
    if (const TResponseRow* row = GetResponseTable().findMessage(message))
        return row->dispatch(*this, wParam, lParam);
    // The main window's messages that its own table leaves go to the application's.
    if (IsMainWindow())
        if (TApplication* app = GetApplication())
            if (const TResponseRow* row = app->GetResponseTable().findMessage(message))
                return row->dispatch(*app, wParam, lParam);
    return DefWindowProc(message, wParam, lParam);
}

TResult TWindow::DefaultProcessing() { return DefWindowProc(current_.message, current_.wParam, current_.lParam); }

TResult TWindow::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        // As in Win32, this pair marks the update region as painted although nothing is drawn;
        // otherwise the window would keep asking for a paint.
        PAINTSTRUCT paint;
        ::BeginPaint(handle_, &paint);
        ::EndPaint(handle_, &paint);
        return 0;
    }
    case WM_ERASEBKGND: {
        // Answering 0 says that the background was not erased.
        if (!background_)
            return 0;
        HDC dc = reinterpret_cast<HDC>(wParam);
        const std::uintptr_t value = reinterpret_cast<std::uintptr_t>(background_);
        // What the context may draw, in its own coordinates (a window's own context keeps
        // its origins).
        RECT rect;
        if (GetClipBox(dc, &rect) == ERROR)
            return 0;
        // Small values are a colour index plus one, not a brush: COLOR_WINDOW is 5, so the default
        // 6 leads back to index 5. The brush made here is deleted again, while background_ is only
        // borrowed.
        if (value <= COLOR_MENUBAR + 1) {
            HBRUSH brush = CreateSolidBrush(SYSTEM_COLOUR_FLAG | COLORREF(value - 1));
            FillRect(dc, &rect, brush);
            DeleteObject(brush);
        } else {
            FillRect(dc, &rect, background_);
        }
        return 1;
    }
    case WM_SETCURSOR:
        // The parents may decide first; else the window under the mouse shows the arrow.
        if (Parent && Parent->handle_ && Parent->SendMessage(WM_SETCURSOR, wParam, lParam))
            return TRUE;
        // A parent asked by its child sees the child's handle in wParam, not its own, so it
        // answers FALSE and the child sets the arrow itself.
        if (short(LOWORD(std::uintptr_t(lParam))) == HTCLIENT && reinterpret_cast<HWND>(wParam) == handle_) {
            ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
            return TRUE;
        }
        return FALSE;
    // The default closes without asking CanClose; that question is put in EvClose.
    case WM_CLOSE: Destroy(); return 0;
    case WM_SETTEXT: SetCaption(reinterpret_cast<const char*>(lParam)); return TRUE;
    // wParam is the buffer size including the terminating zero.
    case WM_GETTEXT: return GetWindowText(reinterpret_cast<char*>(lParam), int(wParam));
    case WM_GETTEXTLENGTH: return GetWindowTextLength();
    default: return 0;
    }
}

// Answers 0 when a row handled the command and 1 when none did.
TResult TWindow::EvCommand(UINT id, HWND hWndCtl, UINT notifyCode)
{
    const TResponseTable& table = GetResponseTable();
    if (hWndCtl) {
        if (const TResponseRow* row = table.findNotify(id, notifyCode)) {
            row->dispatch(*this, MAKEWPARAM(WORD(id), WORD(notifyCode)), reinterpret_cast<LPARAM>(hWndCtl));
            return 0;
        }
        // A click without a notification row falls through to the plain command, so a button and a
        // menu item with the same id can share one handler. Other notifications stop here.
        if (notifyCode != BN_CLICKED)
            return 1;
    }
    if (const TResponseRow* row = table.findCommand(id)) {
        row->dispatch(*this, MAKEWPARAM(WORD(id), 0), 0);
        return 0;
    }
    return 1;
}

void TWindow::EvCommandEnable(TCommandEnabler& enabler) { DispatchEnabler(enabler); }

void TWindow::RouteCommandEnable(HWND start, TCommandEnabler& enabler)
{
    TWindow* from = GetWindowPtr(start);
    // A start that is null, unknown or outside this window is replaced by this window, so the
    // climb below is sure to end at it.
    if (!isBelow(from, this))
        from = this;
    for (TWindow* w = from; w; w = w->Parent) {
        // The enabler is offered from the innermost window outwards until one handles it, and the
        // application gets it last.
        w->DispatchEnabler(enabler);
        if (enabler.GetHandled() || w == this)
            break;
    }
    if (!enabler.GetHandled())
        if (TApplication* app = GetApplication())
            app->DispatchEnabler(enabler);
}

void TWindow::SetCaption(const char* title)
{
    Title = title ? title : "";
    if (peer_)
        peer_->setText(Title);
}

// The peer's text wins while there is one, as the user may have edited it; Title serves a window
// not yet created.
std::string TWindow::GetWindowText() const { return peer_ ? peer_->text() : Title; }

int TWindow::GetWindowText(char* buffer, int size) const
{
    if (!buffer || size <= 0)
        return 0;
    const std::string text = GetWindowText();
    // One byte is kept for the zero: a size of 5 turns "drawing" into "draw" and returns 4.
    const int n = int(std::min<std::size_t>(text.size(), std::size_t(size - 1)));
    std::memcpy(buffer, text.data(), std::size_t(n));
    buffer[n] = '\0';
    return n;
}

int TWindow::GetWindowTextLength() const { return int(GetWindowText().size()); }

bool TWindow::ShowWindow(int command)
{
    if (!peer_ || !peer_->widget())
        return false;
    QWidget* widget = peer_->widget();
    // The result is the earlier visibility, not success, so it must be read before anything
    // changes.
    const bool wasVisible = widget->isVisible();
    const bool topLevel = widget->isWindow();
    const bool plainShow = command == SW_SHOW || command == SW_SHOWNORMAL || command == SW_SHOWDEFAULT ||
                           command == SW_SHOWNA || command == SW_SHOWNOACTIVATE;
    // WS_MAXIMIZE counts for the first showing only, and hiding does not use it up. After that a
    // plain show keeps whatever state the user chose.
    if (topLevel && plainShow && !shownOnce_ && (Attr.Style & WS_MAXIMIZE))
        command = SW_SHOWMAXIMIZED;
    if (command != SW_HIDE)
        shownOnce_ = true;
    switch (command) {
    case SW_HIDE: widget->hide(); break;
    case SW_SHOWMAXIMIZED:
        if (topLevel) {
            // Fills the work area even where no window manager maximises windows.
            QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
            if (screen)
                widget->setGeometry(screen->availableGeometry());
            widget->showMaximized();
        } else {
            widget->show();
        }
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        // Only top-level windows can be minimised; a child is simply shown.
        if (topLevel)
            widget->showMinimized();
        else
            widget->show();
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        if (topLevel)
            widget->showNormal();
        else
            widget->show();
        break;
    default: widget->show(); break;
    }
    // Create and SetParent read this bit to decide whether to show the widget, so it has to follow
    // the real state.
    if (command == SW_HIDE)
        Attr.Style &= ~WS_VISIBLE;
    else
        Attr.Style |= WS_VISIBLE;
    // Showing or hiding can run handlers that destroy the peer, so it is tested again.
    if (peer_)
        peer_->relayout();
    return wasVisible;
}

// As with any Qt widget, a window inside a hidden parent does not count as visible, even with
// WS_VISIBLE set.
bool TWindow::IsWindowVisible() const { return peer_ && peer_->widget() && peer_->widget()->isVisible(); }

bool TWindow::EnableWindow(bool enable)
{
    // Returns the earlier state, as Win32 does: true when the window was disabled.
    const bool wasDisabled = !IsWindowEnabled();
    if (enable)
        Attr.Style &= ~WS_DISABLED;
    else
        Attr.Style |= WS_DISABLED;
    if (peer_ && peer_->widget()) {
        peer_->widget()->setEnabled(enable);
        // Equal values mean a change: wasDisabled true with enable true is a disabled window being
        // enabled. Repeating the present state sends nothing.
        if (wasDisabled == enable)
            HandleMessage(WM_ENABLE, enable ? 1 : 0);
    }
    return wasDisabled;
}

bool TWindow::IsWindowEnabled() const
{
    // Qt also reports a widget as disabled when its parent is, whatever its own style says.
    return peer_ && peer_->widget() ? peer_->widget()->isEnabled() : !(Attr.Style & WS_DISABLED);
}

bool TWindow::IsZoomed() const { return peer_ && peer_->widget() && peer_->widget()->isMaximized(); }

bool TWindow::IsIconic() const { return peer_ && peer_->widget() && peer_->widget()->isMinimized(); }

bool TWindow::MoveWindow(int x, int y, int width, int height, bool repaint)
{
    // The values are kept even when there is no widget yet, and CreateHandle then uses them,
    // although this call returns false.
    Attr.X = x, Attr.Y = y, Attr.W = width, Attr.H = height;
    if (!peer_ || !peer_->widget())
        return false;
    // A window of fixed size (a dialog) takes the size the program gives it.
    if (QWidget* widget = peer_->widget(); widget->minimumSize() == widget->maximumSize())
        widget->setFixedSize(std::max(0, width), std::max(0, height));
    // A window with a parent is placed by the parent's peer, as in CreateHandle. Negative sizes
    // become 0 for the widget but stay in Attr as given.
    if (Parent && Parent->peer_)
        Parent->peer_->placeChild(*this, QRect(x, y, std::max(0, width), std::max(0, height)));
    else
        peer_->widget()->setGeometry(x, y, std::max(0, width), std::max(0, height));
    peer_->relayout();
    // Reports the new origin with WM_MOVE, unless it is the same as the last one reported.
    peerMoved();
    if (repaint)
        Invalidate(true);
    return true;
}

bool TWindow::MoveWindow(const TRect& rect, bool repaint)
{
    return MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), repaint);
}

bool TWindow::SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    (void)insertAfter;
    if (!peer_ || !peer_->widget())
        return false;
    QWidget* widget = peer_->widget();
    if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)) {
        const QRect now = widget->geometry();
        // Position and size go through one MoveWindow, and the half that the flags exclude is
        // filled from the present geometry.
        MoveWindow(flags & SWP_NOMOVE ? now.x() : x, flags & SWP_NOMOVE ? now.y() : y,
                   flags & SWP_NOSIZE ? now.width() : width, flags & SWP_NOSIZE ? now.height() : height, false);
    }
    if (!(flags & SWP_NOZORDER))
        widget->raise();
    // Showing comes after moving, so the window appears in its final place.
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(SW_SHOW);
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);
    return true;
}

TRect TWindow::GetClientRect() const
{
    // Without a peer the rectangle is empty, which makes callers such as Invalidate do nothing.
    if (!peer_ || !peer_->clientWidget())
        return TRect();
    const QSize size = peer_->clientSize();
    return TRect(0, 0, size.width(), size.height());
}

TRect TWindow::GetWindowRect() const
{
    if (!peer_ || !peer_->widget())
        return TRect();
    QWidget* widget = peer_->widget();
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    // The right and bottom edges are exclusive: an origin of 100 and a width of 50 give 150.
    return TRect(origin.x(), origin.y(), origin.x() + widget->width(), origin.y() + widget->height());
}

void TWindow::ClientToScreen(TPoint& point) const
{
    if (!peer_ || !peer_->clientWidget())
        return;
    // The mapping starts at the client widget, which need not have the same origin as the outer
    // widget used by GetWindowRect. Without a peer the point stays unchanged.
    const QPoint p = peer_->clientWidget()->mapToGlobal(QPoint(point.x, point.y));
    point = TPoint(p.x(), p.y());
}

void TWindow::ScreenToClient(TPoint& point) const
{
    if (!peer_ || !peer_->clientWidget())
        return;
    const QPoint p = peer_->clientWidget()->mapFromGlobal(QPoint(point.x, point.y));
    point = TPoint(p.x(), p.y());
}

void TWindow::BringWindowToTop()
{
    if (!peer_ || !peer_->widget())
        return;
    QWidget* widget = peer_->widget();
    // The headless platform cannot stack windows (and says so); it activates them.
    if (!widget->isWindow() || QGuiApplication::platformName() != QLatin1String("offscreen"))
        widget->raise();
    if (widget->isWindow())
        widget->activateWindow();
}

void TWindow::Invalidate(bool erase) { InvalidateRect(GetClientRect(), erase); }

void TWindow::InvalidateRect(const TRect& rect, bool erase)
{
    if (!peer_ || !peer_->surface())
        return;
    // Damage is cut to the client area, and nothing is posted when none is left.
    const QRect area = qRect(rect) & qRect(GetClientRect());
    if (area.isEmpty())
        return;
    peer_->update += area;
    // One request for erasing holds for the whole pending region until it is reset.
    peer_->erase = peer_->erase || erase;
    // Further damage joins the request already posted instead of posting another.
    if (!peer_->paintPosted) {
        peer_->paintPosted = true;
        postPaintRequest(handle_);
    }
}

void TWindow::Validate()
{
    if (peer_) {
        // paintPosted is left alone, since a request may still be waiting in the queue.
        peer_->update = QRegion();
        peer_->erase = false;
    }
}

void TWindow::ValidateRect(const TRect& rect)
{
    if (peer_)
        peer_->update -= qRect(rect);
}

void TWindow::UpdateWindow()
{
    // Paints at once, without waiting for the posted request, and does nothing when there is no
    // damage.
    if (peer_ && !peer_->update.isEmpty())
        HandleMessage(WM_PAINT);
}

bool TWindow::GetUpdateRect(TRect& rect, bool erase)
{
    if (!peer_ || peer_->update.isEmpty()) {
        rect = TRect();
        return false;
    }
    const QRect bounds = peer_->update.boundingRect();
    // QRect names its last pixel, RECT the one after it: left 10 and width 20 give right() 29,
    // hence 30 here.
    rect = TRect(bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1);
    (void)erase;
    return true;
}

void TWindow::ScrollWindow(int dx, int dy, const TRect* scroll, const TRect* clip)
{
    QImage* image = peer_ ? peer_->surface() : nullptr;
    if (!image || image->isNull() || (dx == 0 && dy == 0))
        return;
    const QRect client = qRect(GetClientRect());
    QRect area = scroll ? qRect(*scroll) & client : client;
    if (clip)
        area &= qRect(*clip);
    if (area.isEmpty())
        return;
    // Source and target overlap, so the pixels are copied out before they are drawn back.
    const QImage before = image->copy(area);
    {
        QPainter painter(image);
        painter.setClipRect(area);
        // Source mode replaces the old pixels, alpha included, where the default mode would blend
        // with them.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(area.topLeft() + QPoint(dx, dy), before);
    }
    // Pending updates move with the picture; what comes into view needs painting.
    QRegion moved = peer_->update.translated(dx, dy) & area;
    // Pending damage outside the scrolled area stays where it is.
    peer_->update = (peer_->update - area) + moved;
    // With an area 100 pixels wide and dx of -16, the moved picture ends before pixel 84, so the
    // strip from 84 to 100 is invalidated.
    const QRegion exposed = QRegion(area) - QRegion(area.translated(dx, dy));
    for (const QRect& r : exposed)
        InvalidateRect(TRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1), true);
    peer_->flush(area);
}

void TWindow::Paint(HDC, bool, TRect&) {}

HWND TWindow::SetFocus() { return ::SetFocus(handle_); }
HWND TWindow::SetCapture() { return ::SetCapture(handle_); }
void TWindow::ReleaseCapture()
{
    // Another window's capture is left in place.
    if (::GetCapture() == handle_)
        ::ReleaseCapture();
}
UINT_PTR TWindow::SetTimer(UINT_PTR id, UINT elapse) { return ::SetTimer(handle_, id, elapse); }
bool TWindow::KillTimer(UINT_PTR id) { return ::KillTimer(handle_, id) != FALSE; }

int TWindow::SetScrollPos(int bar, int pos, bool redraw) { return ::SetScrollPos(handle_, bar, pos, redraw); }
int TWindow::GetScrollPos(int bar) const { return ::GetScrollPos(handle_, bar); }
void TWindow::SetScrollRange(int bar, int min, int max, bool redraw) { ::SetScrollRange(handle_, bar, min, max, redraw); }
void TWindow::GetScrollRange(int bar, int& min, int& max) const { ::GetScrollRange(handle_, bar, &min, &max); }

int TWindow::MessageBox(const char* text, const char* caption, UINT type)
{
    std::string title = caption ? caption : "";
    // Null asks for the application's name, while an empty caption stays empty.
    if (!caption)
        if (TApplication* app = GetApplication())
            title = app->GetName();
    return ::MessageBox(handle_, text, title.c_str(), type);
}

void TWindow::DragAcceptFiles(bool accept)
{
    // The style bit is kept so that CreateHandle can apply it when there is no peer yet.
    if (accept)
        Attr.ExStyle |= WS_EX_ACCEPTFILES;
    else
        Attr.ExStyle &= ~WS_EX_ACCEPTFILES;
    if (peer_)
        peer_->setAcceptsFiles(accept);
}

HWND TWindow::GetDlgItem(int id) const
{
    TWindow* child = ChildWithId(id);
    return child ? child->GetHandle() : nullptr;
}

void TWindow::SetDlgItemText(int id, const char* text) { ::SetDlgItemTextA(handle_, id, text); }

std::string TWindow::GetDlgItemText(int id) const
{
    TWindow* child = ChildWithId(id);
    return child ? child->GetWindowText() : std::string();
}

void TWindow::SetDlgItemInt(int id, UINT value, bool isSigned) { ::SetDlgItemInt(handle_, id, value, isSigned); }

UINT TWindow::GetDlgItemInt(int id, bool* translated, bool isSigned) const
{
    BOOL ok = FALSE;
    const UINT value = ::GetDlgItemInt(handle_, id, &ok, isSigned);
    // The flag lets a caller tell a real 0 from a text that is not a number; null is accepted by
    // callers who do not care.
    if (translated)
        *translated = ok != FALSE;
    return value;
}

void TWindow::CheckDlgButton(int id, UINT check) { ::CheckDlgButton(handle_, id, check); }
UINT TWindow::IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(handle_, id); }

void TWindow::peerResized(int clientWidth, int clientHeight)
{
    if (lastSize_.cx == clientWidth && lastSize_.cy == clientHeight)
        return;
    // The size is recorded and the window invalidated even before setup is finished, because
    // Create sends the recorded size later.
    lastSize_ = SIZE{clientWidth, clientHeight};
    Invalidate(true);
    if (!setupDone_)
        return;
    UINT type = SIZE_RESTORED;
    if (IsZoomed())
        type = SIZE_MAXIMIZED;
    else if (IsIconic())
        type = SIZE_MINIMIZED;
    HandleMessage(WM_SIZE, type, MAKELPARAM(WORD(clientWidth), WORD(clientHeight)));
}

void TWindow::peerMoved()
{
    QWidget* client = peer_ ? peer_->clientWidget() : nullptr;
    if (!client || !setupDone_)
        return;
    QWidget* parentClient = Parent && Parent->peer_ ? Parent->peer_->clientWidget() : nullptr;
    // A child reports its origin in the parent's client coordinates, a top-level window in screen
    // coordinates. Qt's mapTo requires a real ancestor, hence the test before it is used.
    const QPoint origin = client->isWindow() || !parentClient || !parentClient->isAncestorOf(client)
                              ? client->mapToGlobal(QPoint(0, 0))
                              : client->mapTo(parentClient, QPoint(0, 0));
    if (lastOrigin_.x == origin.x() && lastOrigin_.y == origin.y())
        return;
    lastOrigin_ = POINT{origin.x(), origin.y()};
    HandleMessage(WM_MOVE, 0, pointLParam(origin.x(), origin.y()));
}

void TWindow::peerShown() { Invalidate(true); }

void TWindow::EvSize(UINT sizeType, const TSize&)
{
    // The page must be measured before the bars receive it. A minimised window is left out, as its
    // size would shrink the page for nothing.
    if (Scroller && sizeType != SIZE_MINIMIZED) {
        Scroller->SetPageSize();
        Scroller->SetSBarRange();
    }
    DefaultProcessing();
}

void TWindow::EvPaint()
{
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(handle_, &paint);
    TRect rect(paint.rcPaint);
    // Paint may replace or delete the scroller, so the one that began the view is remembered and
    // EndView is called only if it is still in place.
    TScroller* scroller = Scroller;
    if (scroller)
        scroller->BeginView(dc, rect);
    const auto alive = alive_;
    Paint(dc, paint.fErase != FALSE, rect);
    // Once the window is deleted, handle_ can no longer be read, so the paint is not ended here.
    if (!*alive)
        return;
    if (scroller && Scroller == scroller)
        scroller->EndView();
    ::EndPaint(handle_, &paint);
}

bool TWindow::EvEraseBkgnd(HDC) { return DefaultProcessing() != 0; }
void TWindow::EvDrawItem(UINT, DRAWITEMSTRUCT&) { DefaultProcessing(); }
void TWindow::EvClose()
{
    // For the main window the application decides about closing; other windows ask themselves and
    // their children through CloseWindow.
    if (IsMainWindow()) {
        TApplication* app = GetApplication();
        if (!app || app->CanClose())
            Destroy();
        return;
    }
    CloseWindow();
}
void TWindow::EvDestroy() { DefaultProcessing(); }

void TWindow::EvHScroll(UINT scrollCode, UINT thumbPos, HWND hWndCtl)
{
    // A null control handle means the window's own bar. Messages from a scroll bar control are not
    // meant for the scroller.
    if (!hWndCtl && Scroller)
        Scroller->HScroll(scrollCode, int(thumbPos));
    else
        DefaultProcessing();
}

void TWindow::EvVScroll(UINT scrollCode, UINT thumbPos, HWND hWndCtl)
{
    if (!hWndCtl && Scroller)
        Scroller->VScroll(scrollCode, int(thumbPos));
    else
        DefaultProcessing();
}

// These defaults ignore their parameters because DefaultProcessing repeats the message held in
// current_. An override that calls its base version with changed arguments therefore still gets
// the original message, and the call makes sense only while that message is being handled.
void TWindow::EvActivate(UINT, bool, HWND) { DefaultProcessing(); }
void TWindow::EvMDIActivate(HWND, HWND) { DefaultProcessing(); }
bool TWindow::EvSetCursor(HWND, UINT, UINT) { return DefaultProcessing() != 0; }
void TWindow::EvMove(const TPoint&) { DefaultProcessing(); }
bool TWindow::EvMoving(UINT, TRect&) { return DefaultProcessing() != 0; }
void TWindow::EvChar(UINT, UINT, UINT) { DefaultProcessing(); }
void TWindow::EvKeyDown(UINT, UINT, UINT) { DefaultProcessing(); }
void TWindow::EvKeyUp(UINT, UINT, UINT) { DefaultProcessing(); }
void TWindow::EvLButtonDown(UINT, const TPoint&) { DefaultProcessing(); }
void TWindow::EvLButtonUp(UINT, const TPoint&) { DefaultProcessing(); }
void TWindow::EvLButtonDblClk(UINT, const TPoint&) { DefaultProcessing(); }
void TWindow::EvRButtonDown(UINT, const TPoint&) { DefaultProcessing(); }
void TWindow::EvRButtonUp(UINT, const TPoint&) { DefaultProcessing(); }
void TWindow::EvMouseMove(UINT, const TPoint&) { DefaultProcessing(); }
void TWindow::EvTimer(UINT) { DefaultProcessing(); }
void TWindow::EvSetFocus(HWND) { DefaultProcessing(); }
void TWindow::EvKillFocus(HWND) { DefaultProcessing(); }
void TWindow::EvDestroyClipboard() { DefaultProcessing(); }
