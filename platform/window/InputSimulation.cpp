/*
 * Builds Qt input events and sends them to a window's client widget with QApplication::sendEvent,
 * which returns only after the widget has handled the event. Scroll bars are driven through the
 * QScrollBar itself instead of through events. A window without a peer or widget is silently
 * ignored.
 */
#include "platform/window/InputSimulation.h"

#include "platform/window/KeyMapping.h"
#include "platform/window/WindowPeer.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// Mouse-button flags are ignored here, so callers can pass a full MK_* set.
Qt::KeyboardModifiers qtModifiers(UINT modifiers)
{
    Qt::KeyboardModifiers m;
    if (modifiers & MK_SHIFT)
        m |= Qt::ShiftModifier;
    if (modifiers & MK_CONTROL)
        m |= Qt::ControlModifier;
    if (modifiers & INPUT_ALT)
        m |= Qt::AltModifier;
    return m;
}

// Looked up afresh for each use, because handling an event can destroy the window and its widget.
QWidget* clientOf(HWND window)
{
    WindowPeer* peer = peerOf(window);
    return peer ? peer->clientWidget() : nullptr;
}

} // namespace

void simulateKey(HWND window, UINT virtualKey, UINT modifiers, const char* text)
{
    QWidget* target = clientOf(window);
    if (!target)
        return;
    Qt::KeyboardModifiers m = qtModifiers(modifiers);
    // The modifiers go in by address because keypad keys add to them: VK_NUMPAD0 + 3 becomes Key_3
    // with KeypadModifier.
    int key = qtKeyFromVirtualKey(virtualKey, &m);
    // Qt reports Shift+Tab as a key of its own; virtualKeyFromQt turns it back into VK_TAB.
    if (virtualKey == VK_TAB && (modifiers & MK_SHIFT))
        key = Qt::Key_Backtab;
    const QString typed = text ? QString::fromUtf8(text) : QString();
    QKeyEvent press(QEvent::KeyPress, key, m, typed);
    QApplication::sendEvent(target, &press);
    // The press may have closed the window, so target is not used again.
    if (!clientOf(window))
        return;
    QKeyEvent release(QEvent::KeyRelease, key, m, typed);
    QApplication::sendEvent(clientOf(window), &release);
}

void simulateMouse(HWND window, UINT message, int x, int y, UINT keys)
{
    QWidget* target = clientOf(window);
    if (!target)
        return;
    Qt::MouseButtons held;
    if (keys & MK_LBUTTON)
        held |= Qt::LeftButton;
    if (keys & MK_RBUTTON)
        held |= Qt::RightButton;
    if (keys & MK_MBUTTON)
        held |= Qt::MiddleButton;
    QEvent::Type type = QEvent::MouseMove;
    Qt::MouseButton button = Qt::NoButton;
    if (message != WM_MOUSEMOVE) {
        // Button messages come in threes from WM_LBUTTONDOWN (0x0201). WM_RBUTTONDBLCLK (0x0206)
        // is 5 further: 5 / 3 = 1 is the right button, 5 % 3 = 2 the double click.
        const UINT offset = (message - WM_LBUTTONDOWN) % 3;
        const UINT which = (message - WM_LBUTTONDOWN) / 3;
        button = which == 0 ? Qt::LeftButton : which == 1 ? Qt::RightButton : Qt::MiddleButton;
        type = offset == 0 ? QEvent::MouseButtonPress : offset == 1 ? QEvent::MouseButtonRelease : QEvent::MouseButtonDblClick;
        // Qt's button mask describes the state after the event, so a press includes its own button
        // and a release leaves it out.
        if (type == QEvent::MouseButtonRelease)
            held &= ~button;
        else
            held |= button;
    }
    const QPointF local(x, y);
    QMouseEvent event(type, local, target->mapToGlobal(local), button, held, qtModifiers(keys));
    QApplication::sendEvent(target, &event);
}

void simulateWheel(HWND window, int x, int y, int delta, UINT keys, bool horizontal)
{
    QWidget* target = clientOf(window);
    if (!target)
        return;
    const QPoint at(x, y);
    const QPoint angle = horizontal ? QPoint(delta, 0) : QPoint(0, delta);
    // The pixel delta stays empty, so the turn is carried by the angle alone. Mouse buttons in
    // keys are not passed on.
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), angle, Qt::NoButton, qtModifiers(keys), Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(target, &event);
}

void simulateCommittedText(HWND window, const char* text)
{
    QWidget* target = clientOf(window);
    if (!target)
        return;
    QInputMethodEvent event;
    event.setCommitString(QString::fromUtf8(text ? text : ""));
    QApplication::sendEvent(target, &event);
}

void simulateScrollBar(HWND window, int bar, UINT scrollCode, int position)
{
    WindowPeer* peer = peerOf(window);
    if (!peer || !peer->widget())
        return;
    // For SB_CTL the window's widget must itself be a scroll bar; otherwise the cast gives null
    // and nothing happens.
    QScrollBar* target = qobject_cast<QScrollBar*>(peer->widget());
    if (bar != SB_CTL) {
        target = nullptr;
        // Only direct children are searched, so the scroll bars of nested controls are not
        // mistaken for the window's own.
        for (QScrollBar* q : peer->widget()->findChildren<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly))
            if ((q->orientation() == Qt::Horizontal) == (bar == SB_HORZ))
                target = q;
    }
    if (!target)
        return;
    // triggerAction takes the path of a user's action, with its signals, where setting the value
    // directly would not.
    switch (scrollCode) {
    case SB_LINEUP: target->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case SB_LINEDOWN: target->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case SB_PAGEUP: target->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case SB_PAGEDOWN: target->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case SB_TOP: target->triggerAction(QAbstractSlider::SliderToMinimum); break;
    case SB_BOTTOM: target->triggerAction(QAbstractSlider::SliderToMaximum); break;
    case SB_THUMBPOSITION:
        // While the slider is down, a new position counts as dragging and emits sliderMoved;
        // letting go emits sliderReleased. Qt limits the position to the bar's range.
        target->setSliderDown(true);
        target->setSliderPosition(position);
        target->setSliderDown(false);
        break;
    default: break;
    }
}
