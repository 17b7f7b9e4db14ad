/*
 * Turns Qt mouse, wheel, key and input-method events into window messages and hands them to
 * deliverQueuedMessage, or to filterQueuedMessage for key presses in controls. Mouse, wheel and
 * key events first update the key state, so that a handler asking GetKeyState sees the state
 * belonging to its message. A handler may destroy the window, so code that goes on sending after a
 * delivery tests IsWindow again.
 */
#include "platform/window/Input.h"

#include "platform/owl/Window.h"
#include "platform/text/Gb2312.h"
#include "platform/window/KeyMapping.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Messaging.h"
#include "platform/window/Timers.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowPeer.h"
#include "platform/window/WindowServices.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace {

// What GetKeyState answers follows the input events.
void noteModifiers(Qt::KeyboardModifiers modifiers)
{
    setKeyState(VK_SHIFT, modifiers & Qt::ShiftModifier);
    setKeyState(VK_CONTROL, modifiers & Qt::ControlModifier);
    setKeyState(VK_MENU, modifiers & Qt::AltModifier);
}

// Sets all three buttons from the event's mask, not just the one that changed, so a release that
// was not seen is made good by the next mouse event.
void noteButtons(Qt::MouseButtons buttons)
{
    setKeyState(VK_LBUTTON, buttons & Qt::LeftButton);
    setKeyState(VK_RBUTTON, buttons & Qt::RightButton);
    setKeyState(VK_MBUTTON, buttons & Qt::MiddleButton);
}

// The modifiers first: a modifier key's own event may not yet (or still) carry its flag.
// A held key's repeats come as releases and presses: it stays down.
void noteKey(const QKeyEvent& event, UINT virtualKey)
{
    noteModifiers(event.modifiers());
    // A key without a virtual key (0) changes the modifiers only.
    if (virtualKey && !event.isAutoRepeat())
        setKeyState(int(virtualKey), event.type() == QEvent::KeyPress);
}

// Alt is not included, as there is no MK_* flag for it.
UINT mouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    UINT keys = 0;
    if (buttons & Qt::LeftButton)
        keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        keys |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        keys |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        keys |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        keys |= MK_CONTROL;
    return keys;
}

// A Chinese character goes out as two messages, lead byte first. The unsigned char keeps high
// bytes positive in wParam: 0xD6 arrives as 214. The window is tested before each byte, since
// handling the first may destroy it.
void sendChars(HWND window, const std::string& bytes, UINT message, LPARAM lParam)
{
    for (unsigned char byte : bytes) {
        if (!IsWindow(window))
            return;
        MSG msg;
        msg.hwnd = window;
        msg.message = message;
        msg.wParam = byte;
        msg.lParam = lParam;
        msg.time = GetTickCount();
        deliverQueuedMessage(msg);
    }
}

// Sees a control's key events before the control does. Returning true swallows the press, so a key
// taken by the queue's filter never reaches the widget; releases only update the key state and
// pass on.
class ControlKeyFilter : public QObject {
public:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const HWND window = windowOfWidget(target);
        const auto* key = static_cast<QKeyEvent*>(event);
        const UINT vk = virtualKeyFromQt(key->key(), key->modifiers());
        noteKey(*key, vk);
        if (!window || !vk || event->type() != QEvent::KeyPress)
            return false;
        MSG msg;
        msg.hwnd = window;
        msg.message = (key->modifiers() & Qt::AltModifier) ? WM_SYSKEYDOWN : WM_KEYDOWN;
        msg.wParam = vk;
        // A repeat count of one, with no scan code or flags.
        msg.lParam = 1;
        msg.time = GetTickCount();
        WidgetEventScope scope;
        return filterQueuedMessage(msg);
    }
};

} // namespace

void watchControlKeys(QWidget* widget)
{
    // One filter serves all controls and is never deleted. Only inner widgets that exist at the
    // call are covered; calling again for the same widget is harmless, as Qt runs a filter once
    // per object however often it is installed.
    static ControlKeyFilter* filter = new ControlKeyFilter;
    if (!widget)
        return;
    widget->installEventFilter(filter);
    for (QWidget* inner : widget->findChildren<QWidget*>())
        inner->installEventFilter(filter);
}

void forwardMouseEvent(HWND window, const QMouseEvent& event, bool doubleClick)
{
    if (!IsWindow(window))
        return;
    noteModifiers(event.modifiers());
    // Noted before the button is examined below, so even a button that sends no message updates
    // the state.
    noteButtons(event.buttons());
    noteMouseWindow(window);
    const HWND capture = GetCapture();
    const HWND target = capture ? capture : window;
    WindowPeer* peer = peerOf(target);
    TWindow* targetWindow = GetWindowPtr(target);
    if (!peer || !peer->clientWidget() || !targetWindow)
        return;
    const QPoint global = event.globalPosition().toPoint();
    // A captured event was positioned relative to another widget, so it goes through screen
    // coordinates to reach the capture window's client area.
    const QPoint at = target == window ? event.position().toPoint() : peer->clientWidget()->mapFromGlobal(global);

    UINT message = WM_MOUSEMOVE;
    if (event.type() != QEvent::MouseMove) {
        UINT down;
        switch (event.button()) {
        case Qt::LeftButton: down = WM_LBUTTONDOWN; break;
        case Qt::RightButton: down = WM_RBUTTONDOWN; break;
        case Qt::MiddleButton: down = WM_MBUTTONDOWN; break;
        default: return;
        }
        // Each button's messages are consecutive: down, up, double click. For the left button
        // these are 0x0201, 0x0202 and 0x0203.
        if (event.type() == QEvent::MouseButtonRelease)
            message = down + 1;
        else if (doubleClick && (targetWindow->GetClassStyle() & CS_DBLCLKS))
            message = down + 2;
        else
            message = down;
    }
    // The cursor message carries the hit-test code in the low word and the coming mouse message in
    // the high word. It is sent directly, and its handler may destroy the window.
    if (!capture) {
        SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(WORD(HTCLIENT), WORD(message)));
        if (!IsWindow(target))
            return;
    }
    MSG msg;
    msg.hwnd = target;
    msg.message = message;
    msg.wParam = mouseKeys(event.buttons(), event.modifiers());
    msg.lParam = pointLParam(at.x(), at.y());
    msg.time = GetTickCount();
    msg.pt = POINT{global.x(), global.y()};
    deliverQueuedMessage(msg);
}

void forwardWheelEvent(HWND window, const QWheelEvent& event)
{
    if (!IsWindow(window))
        return;
    noteModifiers(event.modifiers());
    const QPoint angle = event.angleDelta();
    UINT keys = mouseKeys(event.buttons(), event.modifiers());
    int delta = angle.y();
    // A sideways turn counts only when there is no vertical part; an event with neither is
    // dropped.
    if (delta == 0 && angle.x() != 0) {
        delta = angle.x();
        keys |= MK_SHIFT;
    }
    if (delta == 0)
        return;
    const QPoint global = event.globalPosition().toPoint();
    MSG msg;
    msg.hwnd = window;
    msg.message = WM_MOUSEWHEEL;
    // The delta is kept as a signed 16-bit value in the high word: -120 is stored as 0xFF88.
    // Unlike mouse messages, the wheel does not go to the capture window.
    msg.wParam = MAKEWPARAM(WORD(keys), WORD(short(delta)));
    msg.lParam = pointLParam(global.x(), global.y());
    msg.time = GetTickCount();
    msg.pt = POINT{global.x(), global.y()};
    deliverQueuedMessage(msg);
}

void forwardKeyEvent(HWND window, const QKeyEvent& event)
{
    if (!IsWindow(window))
        return;
    const bool press = event.type() == QEvent::KeyPress;
    const UINT vk = virtualKeyFromQt(event.key(), event.modifiers());
    noteKey(event, vk);
    const bool alt = event.modifiers() & Qt::AltModifier;
    // The lParam layout of key messages: repeat count 1 in the low word, scan code in bits 16 to
    // 23. Scan code 0x1E gives 0x001E0001. Bit 24 marks an extended key, bit 29 Alt.
    std::uintptr_t bits = 1u | ((std::uintptr_t(event.nativeScanCode()) & 0xFF) << 16);
    if (isExtendedKey(vk))
        bits |= 1u << 24;
    if (alt)
        bits |= 1u << 29;
    if (!press) {
        // Repeats of a held key arrive as release and press pairs; dropping these releases leaves
        // a row of key downs and one final key up.
        if (event.isAutoRepeat() || !vk)
            return;
        MSG msg;
        msg.hwnd = window;
        // VK_F1 + 9 is F10, which Windows treats as a system key even without Alt.
        msg.message = alt || vk == VK_F1 + 9 ? WM_SYSKEYUP : WM_KEYUP;
        msg.wParam = vk;
        // Bits 30 and 31: the key was down before and is now going up.
        msg.lParam = LPARAM(bits | (1u << 30) | (1u << 31));
        msg.time = GetTickCount();
        deliverQueuedMessage(msg);
        return;
    }
    // Tells the receiver that the key was already down.
    if (event.isAutoRepeat())
        bits |= 1u << 30;
    if (vk) {
        MSG msg;
        msg.hwnd = window;
        msg.message = alt || vk == VK_F1 + 9 ? WM_SYSKEYDOWN : WM_KEYDOWN;
        msg.wParam = vk;
        msg.lParam = LPARAM(bits);
        msg.time = GetTickCount();
        // True means the key was taken, so it must not type characters as well.
        if (deliverQueuedMessage(msg) || !IsWindow(window))
            return;
    }
    std::string bytes;
    const QString text = event.text();
    // Ctrl with a letter may come without text; the control character is then computed: Ctrl+C
    // gives 67 - 65 + 1 = 3.
    if (!text.isEmpty())
        bytes = gb2312FromUtf16(text.toStdU16String());
    else if ((event.modifiers() & Qt::ControlModifier) && vk >= 'A' && vk <= 'Z')
        bytes = std::string(1, char(vk - 'A' + 1));
    // Delete characters are not passed on as typed text. No two-byte character is damaged, as
    // GB2312 uses only bytes from 0xA1 up for those.
    std::erase(bytes, '\x7F');
    sendChars(window, bytes, alt ? WM_SYSCHAR : WM_CHAR, LPARAM(bits));
}

// No key stands behind this text, so the key state is left alone and lParam is a bare repeat count
// of one.
void forwardCommittedText(HWND window, const QString& text)
{
    sendChars(window, gb2312FromUtf16(text.toStdU16String()), WM_CHAR, 1);
}
