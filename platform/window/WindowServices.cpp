/*
 * Connects the window layer to the cursor and popup menu hooks of the Win32 layer. Both run as
 * callbacks once installed, and the cursor one depends on the mouse window noted by the latest
 * mouse event.
 */
#include "platform/window/WindowServices.h"

#include "platform/win32/CursorQt.h"
#include "platform/win32/Menu.h"
#include "platform/window/Messaging.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowPeer.h"

#include <QPointer>

namespace {

HWND mouseWindow = nullptr;

// What the hook last showed, so that the WM_SETCURSOR of every mouse move does not set
// the same cursor again.
QPointer<QWidget> shownOn;
HCURSOR shown = nullptr;

void showCursor(HCURSOR cursor)
{
    HWND target = GetCapture();
    if (!target && IsWindow(mouseWindow))
        target = mouseWindow;
    WindowPeer* peer = peerOf(target);
    QWidget* widget = peer ? peer->clientWidget() : nullptr;
    // WA_SetCursor is tested too, since a widget whose cursor was unset meanwhile needs it set
    // again.
    if (!widget || (widget == shownOn && cursor == shown && widget->testAttribute(Qt::WA_SetCursor)))
        return;
    widget->setCursor(qCursorFor(cursor));
    shownOn = widget;
    shown = cursor;
}

void postMenuCommand(HWND owner, UINT command)
{
    // Posting lets the command run later from the message queue, not inside the menu code.
    PostMessage(owner, WM_COMMAND, MAKEWPARAM(WORD(command), 0), 0);
}

} // namespace

bool installWindowServices()
{
    setCursorHook(showCursor);
    setMenuCommandSink(postMenuCommand);
    return true;
}

void noteMouseWindow(HWND window) { mouseWindow = window; }
