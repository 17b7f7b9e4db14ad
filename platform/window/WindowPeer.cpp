/*
 * Links Qt widgets and Win32-style window handles in both directions: a handle kept in a widget
 * property leads from widget to window, and the TWindow leads back to its peer. The base peer's
 * widget ownership, titles, child placement and repaint requests sit on that link. Close,
 * activation and file-drop events use it to reach the window as messages. A count of running event
 * handlers, shared by all peers, decides whether a widget is deleted at once or later.
 */
#include "platform/window/WindowPeer.h"

#include "platform/owl/Window.h"
#include "platform/text/Gb2312.h"
#include "platform/window/Messaging.h"

#include "platform/window/DropFiles.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QVariant>

namespace {
const char* const windowProperty = "tavu.window";
// A count rather than a flag, because handlers nest when one runs a modal loop; inside() stays
// true until the outermost scope ends.
int eventDepth = 0;
} // namespace

WidgetEventScope::WidgetEventScope() { ++eventDepth; }
WidgetEventScope::~WidgetEventScope() { --eventDepth; }
bool WidgetEventScope::inside() { return eventDepth > 0; }

void tagWidget(QWidget* widget, HWND window)
{
    if (widget)
        widget->setProperty(windowProperty, QVariant::fromValue(reinterpret_cast<qulonglong>(window)));
}

HWND windowOfWidget(const QObject* object)
{
    // An untagged inner widget resolves to its nearest tagged ancestor. A handle that is no longer
    // a live window does not end the search; the walk goes on to the parents.
    for (; object; object = object->parent()) {
        const QVariant value = object->property(windowProperty);
        if (value.isValid()) {
            HWND window = reinterpret_cast<HWND>(value.toULongLong());
            if (IsWindow(window))
                return window;
        }
    }
    return nullptr;
}

WindowPeer* peerOf(HWND window)
{
    TWindow* w = GetWindowPtr(window);
    return w ? w->Peer() : nullptr;
}

WindowPeer::~WindowPeer()
{
    // The QPointer is null once Qt has deleted the widget, for instance along with its parent, so
    // nothing is deleted twice.
    if (!widget_)
        return;
    // A widget may be deleted from inside its own event handler (a close box, a button
    // that ends a dialog): Qt deletes it once the handler has returned.
    QWidget* widget = widget_;
    // Hiding first takes the widget off the screen at once, even when its deletion is deferred.
    widget->hide();
    if (WidgetEventScope::inside())
        widget->deleteLater();
    else
        delete widget;
}

void WindowPeer::adopt(QWidget* widget)
{
    widget_ = widget;
    // The handle is read just once here, so the window must have it before its widget is adopted.
    tagWidget(widget, window_.GetHandle());
}

void WindowPeer::placeChild(TWindow& child, const QRect& rect)
{
    if (child.Peer() && child.Peer()->widget())
        child.Peer()->widget()->setGeometry(rect);
}

void WindowPeer::setText(const std::string& text)
{
    if (widget_ && widget_->isWindow())
        widget_->setWindowTitle(QString::fromStdString(utf8FromGb2312(text)));
}

std::string WindowPeer::text() const { return window_.Title; }

void WindowPeer::flush(const QRect& clientRect)
{
    if (QWidget* client = clientWidget())
        client->update(clientRect);
}

void WindowPeer::setAcceptsFiles(bool accept)
{
    if (widget_)
        widget_->setAcceptDrops(accept);
}

bool handleTopLevelEvent(QWidget* widget, QEvent* event)
{
    if (!widget->isWindow())
        return false;
    const HWND window = windowOfWidget(widget);
    if (!window)
        return false;
    switch (event->type()) {
    case QEvent::Close:
        // The close box asks the window, as Win32's WM_CLOSE does; the window decides.
        event->ignore();
        // The event is refused before this call because the window may destroy itself while
        // handling the message.
        SendMessage(window, WM_CLOSE);
        return true;
    case QEvent::ActivationChange: {
        const bool active = widget->isActiveWindow();
        // The low word holds the activation state, the high word 1 when minimized: activating a
        // normal window gives 1, deactivating a minimized one 0x10000. Returning false leaves the
        // event to Qt's own handling as well.
        SendMessage(window, WM_ACTIVATE, MAKEWPARAM(WORD(active ? WA_ACTIVE : WA_INACTIVE), widget->isMinimized() ? 1 : 0));
        return false;
    }
    default: return false;
    }
}

namespace {

std::vector<std::string> localFiles(const QMimeData* mime)
{
    std::vector<std::string> files;
    if (mime && mime->hasUrls())
        for (const QUrl& url : mime->urls())
            if (url.isLocalFile())
                files.push_back(url.toLocalFile().toStdString());
    return files;
}

} // namespace

void acceptFileDrag(QDragEnterEvent* event)
{
    // Qt delivers no drop to a widget that did not accept the drag on entry.
    if (!localFiles(event->mimeData()).empty())
        event->acceptProposedAction();
}

void deliverFileDrop(HWND window, QDropEvent* event, QWidget* receiver, QWidget* client)
{
    const std::vector<std::string> files = localFiles(event->mimeData());
    if (files.empty() || !window)
        return;
    event->acceptProposedAction();
    const QPoint pos = event->position().toPoint();
    // The position is relative to the receiver. With the client at (2,2) inside it, a drop at
    // (10,10) becomes (8,8).
    const QPoint at = receiver == client ? pos : client->mapFromGlobal(receiver->mapToGlobal(pos));
    dropFilesOnWindow(window, files, POINT{at.x(), at.y()});
}
