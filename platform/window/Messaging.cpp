/*
 * Maps window handles to windows and carries posted messages and paint requests through Qt's event
 * queue. Both kinds of event go to one poster object: a posted message passes the application's
 * filter and then reaches its window through SendMessage, while a paint request becomes WM_PAINT
 * if the window still needs it. A counter follows the events still queued and tells
 * PumpWaitingMessages when to stop. Quitting is a flag beside the queue, not a queued message.
 */
#include "platform/window/Messaging.h"

#include "platform/owl/Window.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Timers.h"
#include "platform/window/WindowPeer.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <unordered_map>

namespace {

const QEvent::Type postedType = QEvent::Type(QEvent::registerEventType());
const QEvent::Type paintType = QEvent::Type(QEvent::registerEventType());

struct PostedMessage : QEvent {
    explicit PostedMessage(const MSG& m)
        : QEvent(postedType)
        , msg(m)
    {
    }
    MSG msg;
};

struct PaintRequest : QEvent {
    explicit PaintRequest(HWND w)
        : QEvent(paintType)
        , window(w)
    {
    }
    HWND window;
};

int waiting = 0; // our events in Qt's queue
bool quitFlag = false;
int quitCode = 0;

class Poster : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() == postedType) {
            // Counted down before delivery, so a handler that pumps messages itself does not wait
            // for the one it is handling.
            --waiting;
            MSG msg = static_cast<PostedMessage*>(event)->msg;
            deliverQueuedMessage(msg);
            return true;
        }
        if (event->type() == paintType) {
            --waiting;
            const HWND window = static_cast<PaintRequest*>(event)->window;
            if (WindowPeer* peer = peerOf(window)) {
                // Cleared even when no WM_PAINT follows, or a hidden window would keep the mark of
                // a request that is no longer queued.
                peer->paintPosted = false;
                TWindow* w = GetWindowPtr(window);
                if (!peer->update.isEmpty() && w->IsWindowVisible())
                    SendMessage(window, WM_PAINT);
            }
            return true;
        }
        return QObject::event(event);
    }
};

// Handles are numbers, not addresses: the first is 0x10010, and each later one is 0x10 higher.
// None is given out twice, so a stale handle finds nothing instead of a newer window.
struct Registry {
    std::unordered_map<HWND, TWindow*> windows;
    std::uintptr_t next = 0x10000;
};

Registry& registry()
{
    static Registry r;
    return r;
}

} // namespace

QObject* messagePoster()
{
    // Lives as long as the process: Qt's own globals go before static destructors run.
    static Poster* poster = new Poster;
    return poster;
}

HWND registerWindowHandle(TWindow* window)
{
    Registry& r = registry();
    r.next += 0x10;
    HWND handle = reinterpret_cast<HWND>(r.next);
    r.windows[handle] = window;
    return handle;
}

void unregisterWindowHandle(HWND window) { registry().windows.erase(window); }

TWindow* GetWindowPtr(HWND window)
{
    if (!window)
        return nullptr;
    auto it = registry().windows.find(window);
    return it == registry().windows.end() ? nullptr : it->second;
}

BOOL IsWindow(HWND window) { return GetWindowPtr(window) ? TRUE : FALSE; }

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    TWindow* w = GetWindowPtr(window);
    return w ? w->HandleMessage(message, wParam, lParam) : 0;
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window && !IsWindow(window))
        return FALSE;
    if (!window) {
        if (message == WM_QUIT)
            PostQuitMessage(int(wParam));
        return TRUE;
    }
    MSG msg;
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = GetTickCount();
    ++waiting;
    QCoreApplication::postEvent(messagePoster(), new PostedMessage(msg));
    return TRUE;
}

void postPaintRequest(HWND window)
{
    // Requests are not merged here; each call queues another event.
    ++waiting;
    QCoreApplication::postEvent(messagePoster(), new PaintRequest(window), Qt::LowEventPriority);
}

bool deliverQueuedMessage(MSG& msg)
{
    // The window may have been destroyed since the message was posted. SendMessage looks it up
    // again, which covers a filter that destroys it; changes the filter makes to msg reach the
    // window.
    if (!IsWindow(msg.hwnd))
        return false;
    if (filterQueuedMessage(msg))
        return true;
    SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    return false;
}

void PostQuitMessage(int exitCode)
{
    quitFlag = true;
    quitCode = exitCode;
    // The flag alone would not be noticed by a loop asleep in the dispatcher; waking it lets the
    // loop look again.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

bool messagesWaiting() { return waiting > 0; }

bool quitPending(int* exitCode)
{
    if (exitCode)
        *exitCode = quitCode;
    return quitFlag;
}

void clearQuit()
{
    quitFlag = false;
    quitCode = 0;
}

void PumpWaitingMessages()
{
    if (!QCoreApplication::instance())
        return;
    // Rounds, because handlers post more; bounded so that a handler that always posts
    // again cannot hold the caller.
    for (int round = 0; round < 1000; ++round) {
        QCoreApplication::sendPostedEvents();
        // Objects given to deleteLater are asked for by type, because a plain sendPostedEvents can
        // leave them for an outer event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (waiting <= 0)
            break;
    }
}

