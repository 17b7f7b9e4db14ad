#pragma once
// Platform-internal: Qt input events of a window's client widget as window messages.

#include "platform/window/WindowMessages.h"

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class QString;
class QWidget;

// WM_SETCURSOR (unless the mouse is captured), then the mouse message, to the capture
// window while there is one, else to the window; the point in that window's client
// coordinates. doubleClick: the second press of a double click (WM_xBUTTONDBLCLK for
// classes with CS_DBLCLKS, else a plain press).
void forwardMouseEvent(HWND window, const QMouseEvent& event, bool doubleClick);
// WM_MOUSEWHEEL to the window (MK_* keys and the delta, 120 a notch, in wParam; the
// screen point in lParam). A wheel that turns only sideways comes with MK_SHIFT, as a
// vertical wheel turned with Shift held.
void forwardWheelEvent(HWND window, const QWheelEvent& event);
// Key down (WM_SYSKEYDOWN with Alt), then the typed characters as WM_CHAR (WM_SYSCHAR
// with Alt), one message per GB2312 byte, unless the key was taken as an accelerator;
// key up on release.
void forwardKeyEvent(HWND window, const QKeyEvent& event);
// Text from an input method: WM_CHAR per GB2312 byte.
void forwardCommittedText(HWND window, const QString& text);

// Key presses of a control's Qt widget (and the widgets inside it) go to the queue's
// filter first, so that accelerators work while a control has the focus.
void watchControlKeys(QWidget* widget);
