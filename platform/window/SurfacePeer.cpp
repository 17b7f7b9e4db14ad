/*
 * Shows a window as an outer widget, which draws the border, around a client widget and optional
 * scroll bars. The window's drawing lives in a backing image the size of the client area; the
 * client widget copies it to the screen and turns Qt input into window messages. Scroll bar
 * actions go out as WM_HSCROLL or WM_VSCROLL, and the stored scroll state then decides where the
 * thumb stands. The widgets keep the window's handle and look the peer up for each event, because
 * they can still get events when the window is gone.
 */
#include "platform/window/WindowPeer.h"

#include "platform/app/LibraryAllocations.h"
#include "platform/owl/GadgetWindow.h"
#include "platform/owl/Window.h"
#include "platform/text/Gb2312.h"
#include "platform/window/Input.h"
#include "platform/window/Messaging.h"
#include "platform/window/WindowApi.h"

#include <QDragEnterEvent>
#include <QInputMethodEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

namespace {

// The cast is unchecked: pass only handles of windows whose peer is a SurfacePeer. A null peer
// stays null.
SurfacePeer* surfacePeer(HWND window) { return static_cast<SurfacePeer*>(peerOf(window)); }

class OuterWidget : public QWidget {
public:
    OuterWidget(QWidget* parent, HWND window)
        : QWidget(parent)
        , window_(window)
    {
    }

protected:
    bool event(QEvent* event) override
    {
        WidgetEventScope scope;
        // Without a peer there is no window to tell, so Qt's default handling is enough.
        if (!surfacePeer(window_))
            return QWidget::event(event);
        if (handleTopLevelEvent(this, event))
            return true;
        return QWidget::event(event);
    }
    void resizeEvent(QResizeEvent*) override
    {
        if (SurfacePeer* peer = surfacePeer(window_))
            peer->layout();
    }
    void moveEvent(QMoveEvent*) override
    {
        if (SurfacePeer* peer = surfacePeer(window_))
            peer->window().peerMoved();
    }
    void paintEvent(QPaintEvent*) override
    {
        SurfacePeer* peer = surfacePeer(window_);
        if (!peer)
            return;
        const DWORD style = peer->window().Attr.Style;
        const DWORD exStyle = peer->window().Attr.ExStyle;
        QPainter p(this);
        const QRect r = rect();
        if (style & WS_BORDER) {
            p.setPen(Qt::black);
            // A one-pixel pen draws one pixel beyond the rectangle's size, so a 100 x 50 widget
            // needs a 99 x 49 rectangle to keep its right and bottom lines inside.
            p.drawRect(r.adjusted(0, 0, -1, -1));
        } else if (exStyle & WS_EX_CLIENTEDGE) {
            p.setPen(QColor(128, 128, 128));
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.setPen(Qt::white);
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomRight());
        }
    }

private:
    HWND window_;
};

class ClientWidget : public QWidget {
public:
    ClientWidget(QWidget* parent, HWND window)
        : QWidget(parent)
        , window_(window)
    {
        // Without tracking, Qt reports moves only while a button is down, and the window would
        // miss plain WM_MOUSEMOVE.
        setMouseTracking(true);
        setFocusPolicy(Qt::ClickFocus);
        // Qt no longer clears the background, so paintEvent must cover every pixel of the region
        // it is given.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_InputMethodEnabled);
    }

protected:
    bool event(QEvent* event) override
    {
        WidgetEventScope scope;
        if (event->type() == QEvent::ToolTip && handle()) {
            // The window's tool tip asks the window for the text at the mouse.
            auto* help = static_cast<QHelpEvent*>(event);
            NMTTDISPINFOA info;
            info.hdr = {handle(), 0, TTN_NEEDTEXTA};
            // The point travels as two signed 16-bit halves, x in the low word.
            info.lParam = MAKELPARAM(WORD(short(help->pos().x())), WORD(short(help->pos().y())));
            SendMessage(handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
            const QString tip = info.lpszText && *info.lpszText
                                    ? QString::fromStdString(utf8FromGb2312(info.lpszText))
                                    : QString();
            // No text from the window takes down a tip that is still showing from another spot.
            if (tip.isEmpty()) {
                QToolTip::hideText();
                event->ignore();
            } else {
                LibraryAllocations qtCaches;
                QToolTip::showText(help->globalPos(), tip, this);
            }
            return true;
        }
        // Tab belongs to the window, not to Qt's focus chain.
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                keyPressEvent(key);
                return true;
            }
        }
        return QWidget::event(event);
    }
    // Refuses Qt's own focus moves, so the focus stays until the program or a click changes it.
    bool focusNextPrevChild(bool) override { return false; }

    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        SurfacePeer* peer = surfacePeer(window_);
        const QImage* image = peer ? peer->surface() : nullptr;
        // Image and widget share coordinates, so each rectangle is copied from the same place in
        // the image. White remains where there is no image.
        for (const QRect& r : event->region()) {
            p.fillRect(r, Qt::white);
            if (image && !image->isNull())
                p.drawImage(r.topLeft(), *image, r);
        }
    }
    void showEvent(QShowEvent*) override
    {
        if (SurfacePeer* peer = surfacePeer(window_))
            peer->window().peerShown();
    }

    void mousePressEvent(QMouseEvent* e) override { forwardMouseEvent(handle(), *e, false); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { forwardMouseEvent(handle(), *e, true); }
    void mouseReleaseEvent(QMouseEvent* e) override { forwardMouseEvent(handle(), *e, false); }
    void mouseMoveEvent(QMouseEvent* e) override { forwardMouseEvent(handle(), *e, false); }
    void leaveEvent(QEvent*) override
    {
        if (handle())
            SendMessage(handle(), WM_MOUSELEAVE, 0, 0);
    }
    void wheelEvent(QWheelEvent* e) override { forwardWheelEvent(handle(), *e); }
    void keyPressEvent(QKeyEvent* e) override { forwardKeyEvent(handle(), *e); }
    void keyReleaseEvent(QKeyEvent* e) override { forwardKeyEvent(handle(), *e); }
    void inputMethodEvent(QInputMethodEvent* e) override
    {
        // Only finished text is sent; the preedit text of a composition still in progress is not.
        forwardCommittedText(handle(), e->commitString());
        e->accept();
    }

    void dragEnterEvent(QDragEnterEvent* e) override { acceptFileDrag(e); }
    // Qt sends moves only after the enter event was accepted, so the kind of data is not checked
    // again.
    void dragMoveEvent(QDragMoveEvent* e) override { e->acceptProposedAction(); }
    void dropEvent(QDropEvent* e) override { deliverFileDrop(handle(), e, this, this); }

private:
    // Null once the window has left the registry, although the widget may still be alive.
    HWND handle() const { return IsWindow(window_) ? window_ : nullptr; }
    HWND window_;
};

} // namespace

SurfacePeer::SurfacePeer(TWindow& window)
    : WindowPeer(window)
{
}

SurfacePeer::~SurfacePeer()
{
    dcs.clear(); // before the image goes
}

void SurfacePeer::create(QWidget* parent)
{
    // Windows without WS_CHILD are top-level, owned by their parent's window.
    const bool child = window_.Attr.Style & WS_CHILD;
    QWidget* owner = child ? parent : parent ? parent->window() : nullptr;
    auto* outer = new OuterWidget(owner, window_.GetHandle());
    // A widget with a parent is otherwise embedded in it. One without a parent is a window
    // already.
    if (!child && owner)
        outer->setWindowFlag(Qt::Window);
    adopt(outer);
    client_ = new ClientWidget(outer, window_.GetHandle());
    tagWidget(client_, window_.GetHandle());
    const DWORD style = window_.Attr.Style;
    // Bars exist only for the scroll styles set at this moment; for a missing one scrollBar
    // answers null and syncBar does nothing. The loop needs SB_HORZ and SB_VERT to be neighbours,
    // as they also index the arrays.
    for (int bar = SB_HORZ; bar <= SB_VERT; ++bar) {
        if (!(style & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)))
            continue;
        auto* q = new QScrollBar(bar == SB_HORZ ? Qt::Horizontal : Qt::Vertical, outer);
        // A click on the bar must not take the keyboard focus from the client widget.
        q->setFocusPolicy(Qt::NoFocus);
        q->hide();
        const HWND window = window_.GetHandle();
        // The slots hold the handle, not this: a signal that comes after the peer has gone then
        // finds nothing.
        QObject::connect(q, &QAbstractSlider::actionTriggered, q, [window, bar](int action) {
            if (SurfacePeer* peer = surfacePeer(window))
                peer->scrollAction(bar, action);
        });
        QObject::connect(q, &QAbstractSlider::sliderReleased, q, [window, bar] {
            if (SurfacePeer* peer = surfacePeer(window))
                peer->thumbReleased(bar);
        });
        qbars_[bar] = q;
        syncBar(bar);
    }
    if (qbars_[SB_HORZ] && qbars_[SB_VERT]) {
        corner_ = new QWidget(outer);
        corner_->setAutoFillBackground(true);
        corner_->hide();
    }
}

// Places the bars along the right and bottom edges and gives the rest to the client area. With
// bars 17 pixels thick, a 200 x 100 widget with WS_BORDER has an inner area of 198 x 98 at (1, 1)
// and a client area of 181 x 81; the vertical bar starts at x = 182, the horizontal one at y = 82,
// and the corner fills 17 x 17 at (182, 82).
void SurfacePeer::layout()
{
    if (!widget_ || !client_)
        return;
    const DWORD style = window_.Attr.Style;
    // Must leave room for what OuterWidget::paintEvent draws; WS_BORDER comes first in both
    // places.
    const int border = (style & WS_BORDER) ? 1 : (window_.Attr.ExStyle & WS_EX_CLIENTEDGE) ? 2 : 0;
    QRect inner = widget_->rect().adjusted(border, border, -border, -border);
    // With disableNoScroll a bar stays visible when there is nothing to scroll, and syncBar greys
    // it out.
    const bool showH = qbars_[SB_HORZ] && (bars_[SB_HORZ].scrolls() || bars_[SB_HORZ].disableNoScroll);
    const bool showV = qbars_[SB_VERT] && (bars_[SB_VERT].scrolls() || bars_[SB_VERT].disableNoScroll);
    const int barH = showH ? std::min(GetSystemMetrics(SM_CYHSCROLL), std::max(0, inner.height())) : 0;
    const int barV = showV ? std::min(GetSystemMetrics(SM_CXVSCROLL), std::max(0, inner.width())) : 0;
    const QRect clientRect(inner.left(), inner.top(), std::max(0, inner.width() - barV),
                           std::max(0, inner.height() - barH));
    if (qbars_[SB_VERT]) {
        // QRect's right() and bottom() are the last pixels inside, hence the + 1.
        qbars_[SB_VERT]->setGeometry(clientRect.right() + 1, inner.top(), barV, clientRect.height());
        qbars_[SB_VERT]->setVisible(showV);
    }
    if (qbars_[SB_HORZ]) {
        qbars_[SB_HORZ]->setGeometry(inner.left(), clientRect.bottom() + 1, clientRect.width(), barH);
        qbars_[SB_HORZ]->setVisible(showH);
    }
    if (corner_) {
        corner_->setGeometry(clientRect.right() + 1, clientRect.bottom() + 1, barV, barH);
        corner_->setVisible(showH && showV);
    }
    client_->setGeometry(clientRect);
    // The old picture keeps its top-left corner and new area is white; what a smaller size cuts
    // off is lost. An empty client area leaves a null image.
    if (image_.size() != clientRect.size()) {
        QImage resized;
        if (!clientRect.isEmpty()) {
            resized = QImage(clientRect.size(), QImage::Format_RGB32);
            resized.fill(Qt::white);
            if (!image_.isNull()) {
                QPainter p(&resized);
                p.drawImage(0, 0, image_);
            }
        }
        image_ = resized;
    }
    // Last, so the window finds the new geometry and image in place. It is called after every
    // layout, even when the size is unchanged.
    window_.peerResized(clientRect.width(), clientRect.height());
}

ScrollBarState* SurfacePeer::scrollBar(int bar)
{
    return (bar == SB_HORZ || bar == SB_VERT) && qbars_[bar] ? &bars_[bar] : nullptr;
}

void SurfacePeer::syncBar(int bar)
{
    QScrollBar* q = qbars_[bar];
    if (!q)
        return;
    const ScrollBarState& s = bars_[bar];
    // Copying the state must not look like a person's action to the slots.
    const QSignalBlocker block(q);
    // The range goes first because setValue clamps to it: moving from 0..10 to 0..100 with
    // position 50, the value set first would stop at 10.
    q->setRange(s.min, s.maxPos());
    q->setPageStep(std::max(1, int(s.page)));
    q->setSingleStep(1);
    q->setValue(s.pos);
    q->setEnabled(s.scrolls());
}

void SurfacePeer::scrollBarChanged(int bar)
{
    syncBar(bar);
    // A new range can show or hide the bar, which changes the client size.
    layout();
}

// Qt emits actionTriggered when the slider position has moved but the value has not, so a position
// set here replaces Qt's own step.
void SurfacePeer::scrollAction(int bar, int action)
{
    // The handler may destroy the window and its bars, so both are checked after the message and
    // before any member is used.
    QPointer<QScrollBar> q = qbars_[bar];
    const HWND window = window_.GetHandle();
    const UINT message = bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
    UINT code;
    switch (action) {
    // The vertical names serve both bars: SB_LINEDOWN and SB_LINERIGHT have the same value, and so
    // do the other pairs.
    case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
    case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
    case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
    case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
    case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
    case QAbstractSlider::SliderMove:
        // The message carries 16 bits: position 70000 arrives as 4464, while trackPos keeps the
        // full number. The slider is not set back here, as the person still holds it.
        bars_[bar].trackPos = q->sliderPosition();
        SendMessage(window, message, MAKEWPARAM(SB_THUMBTRACK, WORD(bars_[bar].trackPos)));
        return;
    default: return;
    }
    SendMessage(window, message, MAKEWPARAM(WORD(code), 0));
    // The window decides where the bar stands.
    if (q && IsWindow(window))
        q->setSliderPosition(bars_[bar].pos);
}

// Sends the final position, then SB_ENDSCROLL if the window survived the first message. The bar
// must exist when this is called.
void SurfacePeer::thumbReleased(int bar)
{
    QPointer<QScrollBar> q = qbars_[bar];
    const HWND window = window_.GetHandle();
    const UINT message = bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
    bars_[bar].trackPos = q->sliderPosition();
    SendMessage(window, message, MAKEWPARAM(SB_THUMBPOSITION, WORD(bars_[bar].trackPos)));
    if (IsWindow(window))
        SendMessage(window, message, MAKEWPARAM(SB_ENDSCROLL, 0));
    if (q && IsWindow(window))
        syncBar(bar);
}

void SurfacePeer::flush(const QRect& clientRect)
{
    if (client_)
        client_->update(clientRect);
}

void SurfacePeer::setAcceptsFiles(bool accept)
{
    if (client_)
        client_->setAcceptDrops(accept);
}
