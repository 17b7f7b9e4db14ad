#pragma once
// Platform-internal: the Qt side of a window. Each kind of window (plain surface
// windows, frames, dialogs, controls) has its own peer; the peer owns the widgets.

#include "platform/window/WindowDC.h"
#include "platform/window/WindowMessages.h"

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <string>

class TWindow;
class QScrollBar;

// A window's own scroll bar, with the Win32 values (Qt's bar only mirrors them).
struct ScrollBarState {
    int min = 0;
    int max = 0;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    bool disableNoScroll = false;
    // Highest position the range and page allow.
    int maxPos() const
    {
        const int top = page ? max - int(page) + 1 : max;
        return top < min ? min : top;
    }
    // Whether the range offers anything to scroll.
    bool scrolls() const { return max > min && (page == 0 || int(page) <= max - min); }
};

class WindowPeer {
public:
    explicit WindowPeer(TWindow& window)
        : window_(window)
    {
    }
    virtual ~WindowPeer();
    WindowPeer(const WindowPeer&) = delete;
    WindowPeer& operator=(const WindowPeer&) = delete;

    // Makes the widgets; parent is the parent window's client widget (null: top level).
    virtual void create(QWidget* parent) = 0;
    TWindow& window() const { return window_; }
    QWidget* widget() const { return widget_; }
    // Where client coordinates start and child windows' widgets go.
    virtual QWidget* clientWidget() const { return widget_; }
    virtual QSize clientSize() const { return clientWidget() ? clientWidget()->size() : QSize(); }
    // Brings the widgets in line with the window's geometry and style now (hidden widgets
    // get no resize events from Qt until they are shown).
    virtual void relayout() {}
    // The backing image, for windows with a client surface.
    virtual QImage* surface() { return nullptr; }
    // A child window's widget was made inside this window's client widget.
    virtual void childCreated(TWindow& child) { (void)child; }
    // Places a child's widget (client coordinates of this window); layouts may refuse.
    virtual void placeChild(TWindow& child, const QRect& rect);

    // Window text (GB2312): the title of a top-level widget, a control's text.
    virtual void setText(const std::string& text);
    virtual std::string text() const;

    virtual ScrollBarState* scrollBar(int bar)
    {
        (void)bar;
        return nullptr;
    }
    virtual void scrollBarChanged(int bar) { (void)bar; }

    // Copies the part of the backing image out to the screen.
    virtual void flush(const QRect& clientRect);

    // The window accepts dropped files.
    virtual void setAcceptsFiles(bool accept);

    // Update region of the client area and the paint request in the queue.
    QRegion update;
    bool erase = false;
    bool paintPosted = false;
    // Device contexts on the backing image.
    WindowDCs dcs;

protected:
    // Takes the widget and marks it (and its client widget) as this window's.
    void adopt(QWidget* widget);

    TWindow& window_;
    QPointer<QWidget> widget_;
};

// Plain windows: a client widget that shows the backing image and forwards input as
// messages, inside an outer widget with the border and the window's scroll bars.
class SurfacePeer : public WindowPeer {
public:
    explicit SurfacePeer(TWindow& window);
    ~SurfacePeer() override;
    void create(QWidget* parent) override;
    QWidget* clientWidget() const override { return client_; }
    QImage* surface() override { return &image_; }
    ScrollBarState* scrollBar(int bar) override;
    void scrollBarChanged(int bar) override;
    void flush(const QRect& clientRect) override;
    void setAcceptsFiles(bool accept) override;
    void relayout() override { layout(); }

    // Lays out border, bars and client, then resizes the image to the client.
    void layout();

private:
    void scrollAction(int bar, int action);
    void thumbReleased(int bar);
    void syncBar(int bar);

    QPointer<QWidget> client_;
    QImage image_;
    ScrollBarState bars_[2];
    QPointer<QScrollBar> qbars_[2];
    QPointer<QWidget> corner_;
};

// Counts the widget event handlers running: a window destroyed from inside one has its
// widgets deleted once the handlers have returned.
struct WidgetEventScope {
    WidgetEventScope();
    ~WidgetEventScope();
    static bool inside();
};

// The window a widget (or a widget inside it) belongs to; null when none.
HWND windowOfWidget(const QObject* widget);
void tagWidget(QWidget* widget, HWND window);

// The peer of a live window, or null.
WindowPeer* peerOf(HWND window);

// Dropped files: a drag that carries local files is accepted; its drop goes to the
// window as WM_DROPFILES, the point taken from the receiving widget to the client widget.
class QDragEnterEvent;
class QDropEvent;
void acceptFileDrag(QDragEnterEvent* event);
void deliverFileDrop(HWND window, QDropEvent* event, QWidget* receiver, QWidget* client);

// Close box and activation of a top-level widget: WM_CLOSE (the window decides; Qt's
// close is refused) and WM_ACTIVATE. True when the event was taken.
bool handleTopLevelEvent(QWidget* widget, QEvent* event);

// The backing image of a window with a client surface (what device contexts of the
// window draw into), or null.
inline QImage* windowSurface(HWND window)
{
    WindowPeer* peer = peerOf(window);
    return peer ? peer->surface() : nullptr;
}
