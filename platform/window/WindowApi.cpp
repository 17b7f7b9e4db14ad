/*
 * Carries handle-based Win32 calls over to the TWindow or WindowPeer behind the handle, which is
 * looked up anew on each call because a window can die between calls or inside a message handler.
 * Focus and capture live here as two plain handles, updated before the messages about the change
 * go out. Drawing runs in pairs: BeginPaint or GetDC obtains a context from createWindowDC, and
 * EndPaint or ReleaseDC gives it back and flushes the peer. The scroll functions read and write
 * the peer's ScrollBarState, with changes going through SetScrollInfo.
 */
#include "platform/window/WindowApi.h"

#include "platform/owl/Window.h"
#include "platform/win32/Cursor.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Messaging.h"
#include "platform/window/WindowDC.h"
#include "platform/window/WindowPeer.h"

#include <QApplication>
#include <QCursor>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// Both handles can outlive their windows, so GetFocus and GetCapture check them with IsWindow
// before answering.
HWND focusWindow = nullptr;
HWND captureWindow = nullptr;

// Stores the new focus before sending anything, so a handler that asks GetFocus sees the new
// window, and a nested call for the same window ends at the first test.
void changeFocus(HWND to)
{
    if (to == focusWindow)
        return;
    const HWND old = focusWindow;
    focusWindow = to;
    if (IsWindow(old))
        SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(to));
    // The WM_KILLFOCUS handler may have moved the focus on or destroyed the new window;
    // WM_SETFOCUS then no longer applies.
    if (to && focusWindow == to && IsWindow(to))
        SendMessage(to, WM_SETFOCUS, reinterpret_cast<WPARAM>(old));
}

TWindow* item(HWND dialog, int id)
{
    TWindow* w = GetWindowPtr(dialog);
    return w ? w->ChildWithId(id) : nullptr;
}

} // namespace

void trackQtFocus()
{
    // Set only once the connection is about to be made: a call before the QApplication exists does
    // nothing and a later one can still connect. Connecting twice would run changeFocus twice per
    // Qt change.
    static bool tracking = false;
    if (tracking || !qApp)
        return;
    tracking = true;
    QObject::connect(qApp, &QApplication::focusChanged, messagePoster(),
                     [](QWidget*, QWidget* now) { changeFocus(windowOfWidget(now)); });
}

BOOL ShowWindow(HWND window, int command)
{
    TWindow* w = GetWindowPtr(window);
    return w && w->ShowWindow(command) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window)
{
    TWindow* w = GetWindowPtr(window);
    return w && w->IsWindowVisible() ? TRUE : FALSE;
}

BOOL EnableWindow(HWND window, BOOL enable)
{
    TWindow* w = GetWindowPtr(window);
    // Any nonzero BOOL counts as true, hence the comparison with FALSE instead of TRUE.
    return w && w->EnableWindow(enable != FALSE) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window)
{
    TWindow* w = GetWindowPtr(window);
    return w && w->IsWindowEnabled() ? TRUE : FALSE;
}

BOOL IsZoomed(HWND window)
{
    TWindow* w = GetWindowPtr(window);
    return w && w->IsZoomed() ? TRUE : FALSE;
}

BOOL IsIconic(HWND window)
{
    TWindow* w = GetWindowPtr(window);
    return w && w->IsIconic() ? TRUE : FALSE;
}

BOOL DestroyWindow(HWND window)
{
    TWindow* w = GetWindowPtr(window);
    if (!w)
        return FALSE;
    w->Destroy();
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint)
{
    TWindow* w = GetWindowPtr(window);
    return w && w->MoveWindow(x, y, width, height, repaint != FALSE) ? TRUE : FALSE;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    TWindow* w = GetWindowPtr(window);
    return w && w->SetWindowPos(insertAfter, x, y, width, height, flags) ? TRUE : FALSE;
}

BOOL GetClientRect(HWND window, RECT* rect)
{
    TWindow* w = GetWindowPtr(window);
    if (!w || !rect)
        return FALSE;
    *rect = w->GetClientRect();
    return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect)
{
    TWindow* w = GetWindowPtr(window);
    if (!w || !rect)
        return FALSE;
    *rect = w->GetWindowRect();
    return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point)
{
    TWindow* w = GetWindowPtr(window);
    if (!w || !point)
        return FALSE;
    // TWindow converts a TPoint in place, so the caller's POINT is copied in and out; it stays
    // untouched when the call fails.
    TPoint p(*point);
    w->ClientToScreen(p);
    *point = p;
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point)
{
    TWindow* w = GetWindowPtr(window);
    if (!w || !point)
        return FALSE;
    TPoint p(*point);
    w->ScreenToClient(p);
    *point = p;
    return TRUE;
}

BOOL BringWindowToTop(HWND window)
{
    TWindow* w = GetWindowPtr(window);
    if (!w)
        return FALSE;
    w->BringWindowToTop();
    return TRUE;
}

HWND GetParent(HWND window)
{
    TWindow* w = GetWindowPtr(window);
    return w ? w->GetParentH() : nullptr;
}

HWND WindowFromPoint(POINT screen)
{
    if (!qApp)
        return nullptr;
    return windowOfWidget(QApplication::widgetAt(QPoint(screen.x, screen.y)));
}

BOOL SetWindowTextA(HWND window, const char* text)
{
    TWindow* w = GetWindowPtr(window);
    if (!w)
        return FALSE;
    w->SetCaption(text);
    return TRUE;
}

int GetWindowTextA(HWND window, char* buffer, int size)
{
    TWindow* w = GetWindowPtr(window);
    if (!w) {
        // A caller that ignores the answer still finds a terminated, empty string.
        if (buffer && size > 0)
            buffer[0] = '\0';
        return 0;
    }
    return w->GetWindowText(buffer, size);
}

int GetWindowTextLengthA(HWND window)
{
    TWindow* w = GetWindowPtr(window);
    return w ? w->GetWindowTextLength() : 0;
}

int GetClassNameA(HWND window, char* buffer, int size)
{
    TWindow* w = GetWindowPtr(window);
    if (!w || !buffer || size <= 0)
        return 0;
    const char* name = w->GetClassName();
    // One byte is kept for the terminator: "Button" into a buffer of 4 gives "But" and the answer
    // 3. The size test above keeps size - 1 from going negative.
    const int n = int(std::min<std::size_t>(std::strlen(name), std::size_t(size - 1)));
    std::memcpy(buffer, name, std::size_t(n));
    buffer[n] = '\0';
    return n;
}

std::uintptr_t GetClassLongPtrA(HWND window, int index)
{
    if (!GetWindowPtr(window) || index != GCL_HMODULE)
        return 0;
    return reinterpret_cast<std::uintptr_t>(programInstance());
}

HWND GetDlgItem(HWND dialog, int id)
{
    TWindow* w = item(dialog, id);
    return w ? w->GetHandle() : nullptr;
}

int GetDlgCtrlID(HWND control)
{
    TWindow* w = GetWindowPtr(control);
    // The 0 for a dead window looks the same as a control whose id is 0.
    return w ? w->Attr.Id : 0;
}

BOOL SetDlgItemTextA(HWND dialog, int id, const char* text)
{
    TWindow* w = item(dialog, id);
    if (!w)
        return FALSE;
    w->SetCaption(text);
    return TRUE;
}

UINT GetDlgItemTextA(HWND dialog, int id, char* buffer, int size)
{
    TWindow* w = item(dialog, id);
    if (!w) {
        if (buffer && size > 0)
            buffer[0] = '\0';
        return 0;
    }
    return UINT(w->GetWindowText(buffer, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    // The longest text, "-2147483648", takes 12 bytes with its terminator. A value of 4294967295
    // is written as "-1" when signed.
    char text[16];
    if (isSigned)
        std::snprintf(text, sizeof text, "%d", int(value));
    else
        std::snprintf(text, sizeof text, "%u", value);
    return SetDlgItemTextA(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    // Cleared first, so each early return below reports failure without touching it again.
    if (translated)
        *translated = FALSE;
    TWindow* w = item(dialog, id);
    if (!w)
        return 0;
    const std::string text = w->GetWindowText();
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    // Without isSigned a '-' is left in place, and the digit loop then stops at once with no
    // digits. A '+' fails the same way in both modes.
    if (isSigned && i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    long long value = 0;
    std::size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        value = value * 10 + (text[i] - '0');
        // Testing after each digit keeps value far below the long long limit however long the text
        // is. INT_MIN is widened before it is negated, so -2147483648 passes while 2147483648
        // fails as a signed number.
        if (value > (isSigned ? (negative ? -(long long)INT_MIN : INT_MAX) : (long long)UINT_MAX))
            return 0;
    }
    while (i < text.size() && text[i] == ' ')
        ++i;
    // The whole text must be used up: " 12 " gives 12, but "12a", "1 2" and an empty text fail.
    if (digits == 0 || i != text.size())
        return 0;
    if (translated)
        *translated = TRUE;
    // A negative result travels as its 32-bit pattern: -5 comes back as 4294967291, which the
    // caller casts to int.
    return negative ? UINT(-value) : UINT(value);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    TWindow* w = item(dialog, id);
    if (!w)
        return FALSE;
    w->SendMessage(BM_SETCHECK, check);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    TWindow* w = item(dialog, id);
    // A missing item answers 0, the same value as BST_UNCHECKED.
    return w ? UINT(w->SendMessage(BM_GETCHECK)) : 0;
}

// Clears the PAINTSTRUCT before the window is looked up, so after a failure hdc is null and
// EndPaint has no context to release.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint)
{
    if (!paint)
        return nullptr;
    *paint = PAINTSTRUCT();
    WindowPeer* peer = peerOf(window);
    if (!peer)
        return nullptr;
    const QRect client(QPoint(0, 0), peer->clientSize());
    // The update region is reduced to one bounding rectangle, cut to the client area.
    const QRect bounds = peer->update.boundingRect() & client;
    // RECT edges are exclusive while QRect::right() is the last pixel inside, so the edge is left
    // plus width: left 5 and width 10 give 15.
    paint->rcPaint = RECT{bounds.left(), bounds.top(), bounds.left() + bounds.width(), bounds.top() + bounds.height()};
    if (peer->erase) {
        // The erase handler gets its own use of a context with the same clip, ended before the one
        // for painting begins.
        HDC eraseDC = createWindowDC(window, &paint->rcPaint);
        const bool erased = SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(eraseDC)) != 0;
        releaseWindowDC(window, eraseDC);
        paint->fErase = erased ? FALSE : TRUE;
        // The WM_ERASEBKGND handler may have destroyed the window, so the old peer pointer must
        // not be used again.
        peer = peerOf(window);
        if (!peer)
            return nullptr;
    }
    // The request counts as served from here on, even if the background was not erased; the caller
    // learns that from fErase.
    peer->update = QRegion();
    peer->erase = false;
    paint->hdc = createWindowDC(window, &paint->rcPaint);
    return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint)
{
    if (!paint)
        return FALSE;
    if (paint->hdc)
        releaseWindowDC(window, paint->hdc);
    // The window may have gone while it was painting, so the peer is looked up again. Only the
    // painted rectangle is flushed, its exclusive edges turned back into a width and height.
    if (WindowPeer* peer = peerOf(window)) {
        const RECT& r = paint->rcPaint;
        peer->flush(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
    }
    return TRUE;
}

HDC GetDC(HWND window) { return createWindowDC(window, nullptr); }

int ReleaseDC(HWND window, HDC dc)
{
    if (!dc)
        return 0;
    releaseWindowDC(window, dc);
    if (WindowPeer* peer = peerOf(window))
        peer->flush(QRect(QPoint(0, 0), peer->clientSize()));
    return 1;
}

void showWindowDrawing(HWND window)
{
    if (WindowPeer* peer = peerOf(window))
        peer->flush(QRect(QPoint(0, 0), peer->clientSize()));
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase)
{
    TWindow* w = GetWindowPtr(window);
    if (!w)
        return FALSE;
    // A null rectangle stands for the whole client area.
    if (rect)
        w->InvalidateRect(*rect, erase != FALSE);
    else
        w->Invalidate(erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND window, const RECT* rect)
{
    TWindow* w = GetWindowPtr(window);
    if (!w)
        return FALSE;
    if (rect)
        w->ValidateRect(*rect);
    else
        w->Validate();
    return TRUE;
}

BOOL UpdateWindow(HWND window)
{
    TWindow* w = GetWindowPtr(window);
    if (!w)
        return FALSE;
    w->UpdateWindow();
    return TRUE;
}

BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase)
{
    TWindow* w = GetWindowPtr(window);
    if (!w)
        return FALSE;
    TRect r;
    const bool any = w->GetUpdateRect(r, erase != FALSE);
    // The rectangle is filled in whether or not anything needs updating; a null rect just asks the
    // question.
    if (rect)
        *rect = r;
    return any ? TRUE : FALSE;
}

BOOL ScrollWindow(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip)
{
    TWindow* w = GetWindowPtr(window);
    if (!w)
        return FALSE;
    // The empty TRect is only a placeholder: a missing rectangle is passed on as null, because an
    // empty one would not mean "no rectangle given".
    TRect s = scroll ? TRect(*scroll) : TRect();
    TRect c = clip ? TRect(*clip) : TRect();
    w->ScrollWindow(dx, dy, scroll ? &s : nullptr, clip ? &c : nullptr);
    return TRUE;
}

// Tracking starts before the focus moves, so that later changes made by Qt itself, such as a
// click, also reach changeFocus.
HWND SetFocus(HWND window)
{
    trackQtFocus();
    const HWND old = focusWindow;
    if (window && !IsWindow(window))
        return nullptr;
    if (window)
        if (WindowPeer* peer = peerOf(window))
            if (QWidget* client = peer->clientWidget())
                client->setFocus(Qt::OtherFocusReason);
    // If Qt has already reported the change, this call finds focusWindow equal to window and does
    // nothing. Otherwise, for example when the widget is not shown yet, it makes the change and
    // sends the messages. A null window clears only focusWindow and leaves Qt's focus alone.
    changeFocus(window);
    // The previous window may have been destroyed by its WM_KILLFOCUS handler.
    return IsWindow(old) ? old : nullptr;
}

HWND GetFocus() { return IsWindow(focusWindow) ? focusWindow : nullptr; }

HWND SetCapture(HWND window)
{
    const HWND old = GetCapture();
    WindowPeer* peer = peerOf(window);
    // A handle without a peer leaves the present capture as it is.
    if (!peer)
        return old;
    if (old && old != window)
        if (WindowPeer* oldPeer = peerOf(old))
            if (QWidget* client = oldPeer->clientWidget())
                client->releaseMouse();
    captureWindow = window;
    // Qt's own grab follows the mouse outside the window; the headless platform has none.
    if (QWidget* client = peer->clientWidget();
        client && client->isVisible() && QGuiApplication::platformName() != QLatin1String("offscreen"))
        client->grabMouse();
    // Sent last, when the new capture is already in force, and not sent when the same window
    // captures again.
    if (old && old != window)
        SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
    return old;
}

BOOL ReleaseCapture()
{
    const HWND old = GetCapture();
    // Cleared before the message goes out, so a WM_CAPTURECHANGED handler that calls
    // ReleaseCapture finds no holder and sends nothing further.
    captureWindow = nullptr;
    if (old) {
        if (WindowPeer* peer = peerOf(old))
            if (QWidget* client = peer->clientWidget())
                client->releaseMouse();
        SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

HWND GetCapture() { return IsWindow(captureWindow) ? captureWindow : nullptr; }

int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL)
{
    WindowPeer* peer = peerOf(window);
    ScrollBarState* state = peer && info ? peer->scrollBar(bar) : nullptr;
    if (!state)
        return 0;
    if (info->fMask & SIF_RANGE) {
        state->min = info->nMin;
        // A maximum below the minimum is raised to it, so the range never turns upside down.
        state->max = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE)
        state->page = info->nPage;
    if (info->fMask & SIF_POS)
        state->pos = info->nPos;
    // Taken from the mask on each call, so a call without the flag switches it off.
    state->disableNoScroll = info->fMask & SIF_DISABLENOSCROLL;
    // Clamping comes after range and page are stored and happens even without SIF_POS: a narrower
    // range alone can move the position.
    state->pos = std::clamp(state->pos, state->min, state->maxPos());
    peer->scrollBarChanged(bar);
    return state->pos;
}

BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info)
{
    WindowPeer* peer = peerOf(window);
    ScrollBarState* state = peer && info ? peer->scrollBar(bar) : nullptr;
    if (!state)
        return FALSE;
    // Only the fields named in fMask are written; the others keep what the caller had in them.
    if (info->fMask & SIF_RANGE) {
        info->nMin = state->min;
        info->nMax = state->max;
    }
    if (info->fMask & SIF_PAGE)
        info->nPage = state->page;
    if (info->fMask & SIF_POS)
        info->nPos = state->pos;
    if (info->fMask & SIF_TRACKPOS)
        info->nTrackPos = state->trackPos;
    return TRUE;
}

int SetScrollPos(HWND window, int bar, int pos, BOOL redraw)
{
    // Read before the change, as this call answers the old position where SetScrollInfo answers
    // the new one.
    const int previous = GetScrollPos(window, bar);
    SCROLLINFO info;
    info.fMask = SIF_POS;
    info.nPos = pos;
    SetScrollInfo(window, bar, &info, redraw);
    return previous;
}

int GetScrollPos(HWND window, int bar)
{
    SCROLLINFO info;
    info.fMask = SIF_POS;
    return GetScrollInfo(window, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND window, int bar, int min, int max, BOOL redraw)
{
    WindowPeer* peer = peerOf(window);
    // Checked here because the 0 that SetScrollInfo answers for a missing bar could also be a
    // valid position.
    if (!peer || !peer->scrollBar(bar))
        return FALSE;
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    info.nMin = min;
    info.nMax = max;
    SetScrollInfo(window, bar, &info, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND window, int bar, int* min, int* max)
{
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    // On failure min and max stay untouched; on success either may be null.
    if (!GetScrollInfo(window, bar, &info))
        return FALSE;
    if (min)
        *min = info.nMin;
    if (max)
        *max = info.nMax;
    return TRUE;
}

BOOL GetCursorPos(POINT* point)
{
    if (!point)
        return FALSE;
    const QPoint at = QCursor::pos();
    *point = {at.x(), at.y()};
    return TRUE;
}
