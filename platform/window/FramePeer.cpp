/*
 * Builds the Qt side of a frame window: nested layouts around a central client area, and a menu
 * bar made from templates. Resizes, drops and menu signals travel from Qt to the TFrameWindow,
 * which is found again by its HWND at each event. Menu actions carry their command ids as Qt
 * properties; lookups, the recent-items list and command enabling all find actions through these.
 * create() must run before the calls that place children, while setMenu, setIcon and relayout do
 * nothing without a widget.
 */
#include "platform/window/FramePeer.h"

#include "platform/app/LibraryAllocations.h"
#include "platform/owl/FrameWindow.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/KeyState.h"
#include "platform/window/Messaging.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QBoxLayout>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMenuBar>

namespace {

// Property names attached to Qt menu objects: the command id, the raw GB2312 text, and a mark on
// entries that setRecentItems inserted.
const char* const idProperty = "tavu.command";
const char* const textProperty = "tavu.text";
const char* const recentProperty = "tavu.recent";

// Menu callbacks keep the HWND and call this each time, so they hold no frame pointer across a
// command that may destroy the frame. The result is null when the window is not a TFrameWindow.
TFrameWindow* frameOf(HWND window) { return dynamic_cast<TFrameWindow*>(GetWindowPtr(window)); }

QString shown(const std::string& gb) { return QString::fromStdString(utf8FromGb2312(gb)); }

// 0 stands for an action without a command, such as a separator or a submenu's entry.
UINT commandOf(const QAction* action)
{
    const QVariant id = action->property(idProperty);
    return id.isValid() ? id.toUInt() : 0;
}

class FrameWidget : public QWidget {
public:
    FrameWidget(QWidget* parent, HWND window)
        : QWidget(parent)
        , window_(window)
    {
    }
    // A QPointer turns null when Qt deletes the widget, so the handlers below can test it.
    QPointer<QWidget> central;

protected:
    bool event(QEvent* event) override
    {
        WidgetEventScope scope;
        // Once the handle is no longer a window, events go straight to QWidget.
        if (IsWindow(window_) && handleTopLevelEvent(this, event))
            return true;
        return QWidget::event(event);
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        // Reports the central area's size, not the frame's, since the menu bar and decorations
        // take their share of the frame.
        if (TWindow* w = GetWindowPtr(window_); w && central)
            w->peerResized(central->width(), central->height());
    }
    void dragEnterEvent(QDragEnterEvent* e) override { acceptFileDrag(e); }
    void dragMoveEvent(QDragMoveEvent* e) override { e->acceptProposedAction(); }
    void dropEvent(QDropEvent* e) override
    {
        // A null window is passed when the handle is dead; the central widget goes along as well
        // as the frame.
        if (central)
            deliverFileDrop(IsWindow(window_) ? window_ : nullptr, e, this, central);
    }

private:
    HWND window_;
};

// Enabling one menu item.
class MenuItemEnabler : public TMenuItemEnabler {
public:
    MenuItemEnabler(QAction* action, HWND frame)
        : TMenuItemEnabler(commandOf(action), frame)
        , action_(action)
    {
    }
    void Enable(bool enable) override
    {
        TMenuItemEnabler::Enable(enable);
        if (action_)
            action_->setEnabled(enable);
    }
    void SetCheck(int state) override
    {
        if (!action_)
            return;
        // Qt ignores setChecked on an action that is not checkable, so this comes first. A state
        // other than Checked clears the mark.
        action_->setCheckable(true);
        action_->setChecked(state == Checked);
    }
    void SetText(const char* text) override
    {
        if (!action_)
            return;
        LibraryAllocations qtCaches;
        action_->setText(shown(text ? text : ""));
        // The raw bytes are stored again so that the property stays in step with the text shown.
        action_->setProperty(textProperty, QByteArray(text ? text : ""));
    }

private:
    QPointer<QAction> action_;
};

} // namespace

FramePeer::FramePeer(TWindow& window)
    : WindowPeer(window)
{
}

FramePeer::~FramePeer() = default;

// Stacks a column of top area, middle row and bottom area; the middle row holds left area, central
// widget and right area. The stretch of 1 on the middle row and on the central widget gives them
// the spare room, while the decorations keep to their edges.
void FramePeer::create(QWidget* parent)
{
    auto* frame = new FrameWidget(parent, window_.GetHandle());
    // The tips of the frame's tools show whether or not it is the active window.
    frame->setAttribute(Qt::WA_AlwaysShowToolTips);
    adopt(frame);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    areas_[TDecoratedFrame::Top] = new QVBoxLayout;
    areas_[TDecoratedFrame::Bottom] = new QVBoxLayout;
    areas_[TDecoratedFrame::Left] = new QHBoxLayout;
    areas_[TDecoratedFrame::Right] = new QHBoxLayout;
    auto* middle = new QHBoxLayout;
    for (QBoxLayout* area : areas_) {
        area->setContentsMargins(0, 0, 0, 0);
        area->setSpacing(0);
    }
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    central_ = new QWidget(frame);
    frame->central = central_;
    auto* fill = new QVBoxLayout(central_);
    fill->setContentsMargins(0, 0, 0, 0);
    middle->addLayout(areas_[TDecoratedFrame::Left]);
    middle->addWidget(central_, 1);
    middle->addLayout(areas_[TDecoratedFrame::Right]);
    column->addLayout(areas_[TDecoratedFrame::Top]);
    column->addLayout(middle, 1);
    column->addLayout(areas_[TDecoratedFrame::Bottom]);
}

// Puts a new child into a layout: the client window fills the central widget, and a decoration
// goes to the area its location names. Other children are left as they are, as is a child that has
// no widget yet.
void FramePeer::childCreated(TWindow& child)
{
    auto& frame = static_cast<TFrameWindow&>(window_);
    QWidget* widget = child.Peer() ? child.Peer()->widget() : nullptr;
    if (!widget)
        return;
    if (&child == frame.GetClientWindow()) {
        widget->setParent(central_);
        central_->layout()->addWidget(widget);
        return;
    }
    if (auto* decorated = dynamic_cast<TDecoratedFrame*>(&window_))
        if (const int location = decorated->locationOf(child); location >= 0)
            placeDecoration(child, location);
}

void FramePeer::placeDecoration(TWindow& child, int location)
{
    QWidget* widget = child.Peer()->widget();
    widget->setParent(widget_);
    // Top and bottom strips fix their height, left and right ones their width; the layout sets the
    // other dimension. An Attr size of 0 or less leaves the widget's own size rules in force.
    if (location == TDecoratedFrame::Top || location == TDecoratedFrame::Bottom) {
        if (child.Attr.H > 0)
            widget->setFixedHeight(child.Attr.H);
    } else if (child.Attr.W > 0) {
        widget->setFixedWidth(child.Attr.W);
    }
    areas_[location]->addWidget(widget);
}

void FramePeer::placeChild(TWindow& child, const QRect& rect)
{
    auto& frame = static_cast<TFrameWindow&>(window_);
    // The client window and decorations belong to layouts, which would override an explicit
    // rectangle, so only other children are placed by one.
    if (&child == frame.GetClientWindow())
        return;
    if (auto* decorated = dynamic_cast<TDecoratedFrame*>(&window_); decorated && decorated->locationOf(child) >= 0)
        return;
    WindowPeer::placeChild(child, rect);
}

void FramePeer::relayout()
{
    if (!widget_)
        return;
    // The outer layout goes first because it decides the central widget's size. Activating at
    // once, without waiting for Qt's event loop, makes the sizes read at the end current.
    for (QLayout* layout : {widget_->layout(), central_ ? central_->layout() : nullptr})
        if (layout) {
            layout->invalidate();
            layout->activate();
        }
    for (TWindow* child : window_.GetChildren())
        if (child->Peer())
            child->Peer()->relayout();
    if (central_)
        window_.peerResized(central_->width(), central_->height());
}

void FramePeer::setAcceptsFiles(bool accept)
{
    if (widget_)
        widget_->setAcceptDrops(accept);
}

void FramePeer::setIcon(const QIcon& icon)
{
    if (widget_)
        widget_->setWindowIcon(icon);
}

void FramePeer::setMenu(const MenuTemplate& menu)
{
    if (!widget_)
        return;
    LibraryAllocations qtCaches; // the menu bar measures its texts through the font library
    if (!menuBar_) {
        menuBar_ = new QMenuBar(widget_);
        // As the layout's menu bar it gets its own room above the top area.
        widget_->layout()->setMenuBar(menuBar_);
    }
    menuBar_->clear();
    addItems(menuBar_, menu);
    // New items can change the bar's height, and with it the room left for the central area.
    relayout();
}

namespace {

// F1 in an open popup: the key's state follows it, and a press asks for the highlighted
// item's help.
class MenuHelpKeys : public QObject {
public:
    MenuHelpKeys(QObject* parent, HWND window)
        : QObject(parent)
        , window_(window)
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1)
            return false;
        // Auto-repeat neither touches the key state nor asks for help again, but the event is
        // still consumed below.
        if (!key->isAutoRepeat())
            setKeyState(VK_F1, event->type() == QEvent::KeyPress);
        if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) {
            WidgetEventScope scope;
            if (TFrameWindow* frame = frameOf(window_))
                frame->menuHelpKey();
        }
        return true;
    }

private:
    HWND window_;
};

} // namespace

void FramePeer::closeMenus()
{
    // Closes open popups one at a time, as nested submenus are each a popup. The bound of 16 ends
    // the loop if a popup stays active after close().
    for (int guard = 0; guard < 16; ++guard) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            break;
        popup->close();
    }
}

// Fills a menu bar or a popup and calls itself for submenus. The given widget must be one of the
// two, so exactly one of bar and popupMenu is set. Each new object is a child of the menu it
// belongs to, which lets action() and popup() find it by searching down from the bar.
void FramePeer::addItems(QWidget* menu, const std::vector<MenuItemTemplate>& items)
{
    auto* bar = qobject_cast<QMenuBar*>(menu);
    auto* popupMenu = qobject_cast<QMenu*>(menu);
    const HWND window = window_.GetHandle();
    for (const MenuItemTemplate& item : items) {
        if (item.flags & MF_SEPARATOR) {
            if (popupMenu)
                popupMenu->addSeparator();
            else
                bar->addSeparator();
            continue;
        }
        if (item.flags & MF_POPUP) {
            auto* sub = new QMenu(shown(item.text), menu);
            sub->setProperty(textProperty, QByteArray::fromStdString(item.text));
            // Opening is reported with the menu itself, so the frame can act on its items before
            // they show.
            QObject::connect(sub, &QMenu::aboutToShow, sub, [window, sub] {
                if (TFrameWindow* frame = frameOf(window))
                    frame->menuPopupOpening(sub);
            });
            QObject::connect(sub, &QMenu::aboutToHide, sub, [window] {
                if (TFrameWindow* frame = frameOf(window))
                    frame->menuLoop(false);
            });
            // The submenu is the filter's parent, so both go together.
            sub->installEventFilter(new MenuHelpKeys(sub, window));
            addItems(sub, item.items);
            if (popupMenu)
                popupMenu->addMenu(sub);
            else
                bar->addMenu(sub);
            continue;
        }
        auto* action = new QAction(shown(item.text), menu);
        const UINT id = item.id;
        action->setProperty(idProperty, id);
        action->setProperty(textProperty, QByteArray::fromStdString(item.text));
        action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
        if (item.flags & MF_CHECKED) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        // The command may close the frame: its menus go once the menu's own handler returned.
        QObject::connect(action, &QAction::triggered, action, [window, id] {
            WidgetEventScope scope;
            if (TFrameWindow* frame = frameOf(window))
                frame->menuCommand(id);
        });
        QObject::connect(action, &QAction::hovered, action, [window, id] {
            if (TFrameWindow* frame = frameOf(window))
                frame->menuHover(id);
        });
        menu->addAction(action);
    }
}

// Searches the bar's descendants, nested submenus included. Id 0 is refused because commandOf
// gives 0 for objects without a command, and the first of those would match.
QAction* FramePeer::action(UINT id) const
{
    if (!menuBar_ || id == 0)
        return nullptr;
    for (QAction* action : menuBar_->findChildren<QAction*>())
        if (commandOf(action) == id)
            return action;
    return nullptr;
}

QMenu* FramePeer::popup(const std::string& gbTitle) const
{
    if (!menuBar_)
        return nullptr;
    // The match is on the exact GB2312 bytes of the template text, including a mnemonic's
    // ampersand, not on the text shown.
    for (QMenu* menu : menuBar_->findChildren<QMenu*>())
        if (menu->property(textProperty).toByteArray().toStdString() == gbTitle)
            return menu;
    return nullptr;
}

// Replaces the recent entries in front of the item with command beforeId. The old ones are removed
// first, so an empty list, or a popup without that item, ends with none. Ids run up from firstId:
// with firstId 100, the third text gets 102.
void FramePeer::setRecentItems(QMenu* popup, const std::vector<std::string>& texts, UINT firstId, UINT beforeId)
{
    // actions() returns a list of its own, so removing and deleting while walking it does not
    // disturb the loop.
    for (QAction* action : popup->actions())
        if (action->property(recentProperty).toBool()) {
            popup->removeAction(action);
            delete action;
        }
    QAction* before = nullptr;
    for (QAction* action : popup->actions())
        if (commandOf(action) == beforeId)
            before = action;
    if (!before || texts.empty())
        return;
    const HWND window = window_.GetHandle();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const UINT id = firstId + UINT(i);
        // The number is the mnemonic and ampersands in the text are doubled to show literally:
        // "R&D" in first place becomes "&1 R&&D". These texts are UTF-8, unlike the template's.
        QString label = QStringLiteral("&%1 ").arg(i + 1) + QString::fromStdString(texts[i]).replace('&', "&&");
        auto* action = new QAction(label, popup);
        action->setProperty(idProperty, id);
        action->setProperty(recentProperty, true);
        // The command may close the frame: its menus go once the menu's own handler returned.
        QObject::connect(action, &QAction::triggered, action, [window, id] {
            WidgetEventScope scope;
            if (TFrameWindow* frame = frameOf(window))
                frame->menuCommand(id);
        });
        popup->insertAction(before, action);
    }
    QAction* separator = new QAction(popup);
    separator->setSeparator(true);
    // The mark makes the next call remove the separator along with the entries.
    separator->setProperty(recentProperty, true);
    popup->insertAction(before, separator);
}

// Lets the frame enable, check or rename each command item of the popup through a short-lived
// enabler. Separators, submenus and items with id 0 are skipped.
void FramePeer::updatePopup(QMenu* popup)
{
    const QList<QAction*> actions = popup->actions();
    for (QAction* action : actions) {
        if (action->isSeparator() || action->menu() || !commandOf(action))
            continue;
        MenuItemEnabler enabler(action, window_.GetHandle());
        static_cast<TFrameWindow&>(window_).UpdateCommand(enabler);
        // A handler run by UpdateCommand may destroy the receiver. Stopping here keeps the next
        // round from using window_ and the remaining actions after that.
        if (!IsWindow(enabler.GetReceiver()))
            return;
    }
}
