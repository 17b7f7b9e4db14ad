/*
 * Keeps popup menus as lists of items behind handles, shows them and reports the command chosen.
 * One static object owns the live menus and holds the two hooks, the chooser and the command sink.
 * TrackPopupMenu packs its arguments into a request and gives it to the chooser or, when none is
 * set, to a temporary Qt menu filled from the items; the answer is then returned or sent to the
 * sink. PopupMenuRecorder replaces both hooks while it lives and puts the earlier ones back.
 */
#include "platform/win32/Menu.h"

#include "platform/gdi/ImageDC.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/SysColors.h"
#include "platform/win32/SystemMetrics.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QPainter>
#include <QWidget>
#include <QWidgetAction>
#include <algorithm>
#include <map>
#include <memory>

struct HMENU__ {
    struct Item {
        UINT flags = 0;
        UINT id = 0;
        HMENU submenu = nullptr;
        std::string text; // GB2312
        ULONG_PTR data = 0;
    };
    std::vector<Item> items;
    // Not owned: the menu never deletes its drawer, so whoever set it must remove it with
    // setMenuItemDrawer before it goes away.
    MenuItemDrawer* drawer = nullptr;
    bool attached = false; // appended to another menu as a submenu
};

namespace {

struct Menus {
    std::map<const void*, std::unique_ptr<HMENU__>> live;
    PopupMenuChooser chooser;
    MenuCommandSink sink;
};

Menus& menus()
{
    static Menus m;
    return m;
}

// The handle is used only as a key until it is found, so null or a handle missing from the map
// gives null and is not dereferenced.
HMENU__* menuObject(HMENU menu)
{
    auto it = menus().live.find(menu);
    return it == menus().live.end() ? nullptr : it->second.get();
}

const HMENU__::Item* itemAt(HMENU menu, int position)
{
    HMENU__* object = menuObject(menu);
    if (!object || position < 0 || std::size_t(position) >= object->items.size())
        return nullptr;
    return &object->items[std::size_t(position)];
}

std::string itemText(const HMENU__& menu, const HMENU__::Item& item)
{
    // Tested first, so a separator gives "-" even when it is also marked owner-drawn and the menu
    // has a drawer.
    if (item.flags & MF_SEPARATOR)
        return "-";
    if ((item.flags & MF_OWNERDRAW) && menu.drawer)
        return menu.drawer->menuItemText(item.data);
    return item.text;
}

// An owner-drawn item in a Qt menu: the menu's drawer paints it into an image.
class OwnerDrawnItem : public QWidget {
public:
    OwnerDrawnItem(HMENU menu, const HMENU__::Item& item, QAction* action)
        : menu_(menu)
        , item_(item)
        , action_(action)
    {
        setMouseTracking(true);
        MEASUREITEMSTRUCT measure;
        measure.itemID = item.id;
        measure.itemData = item.data;
        if (MenuItemDrawer* drawer = menuItemDrawer(menu))
            drawer->measureMenuItem(measure);
        // As wide as the menu, at least as wide as the item asks.
        setMinimumWidth(int(std::max<UINT>(measure.itemWidth, 1)));
        // Without a drawer the record keeps its zeros, and the lower limit of 1 still gives the
        // widget a size.
        setFixedHeight(int(std::max<UINT>(measure.itemHeight, 1)));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The drawer paints through a device context into this image, which is copied to the
        // widget once the context is gone. The drawer is looked up again at each paint, so a
        // change or removal since the menu was built takes effect.
        QImage image(size(), QImage::Format_RGB32);
        HDC dc = createImageDC(&image);
        // Items are drawn in the menu font, as the system hands them their context.
        NONCLIENTMETRICSA metrics;
        SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        HFONT font = CreateFontIndirect(&metrics.lfMenuFont);
        HGDIOBJ oldFont = SelectObject(dc, font);
        DRAWITEMSTRUCT draw;
        draw.itemID = item_.id;
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = underMouse() ? UINT(ODS_SELECTED) : 0u;
        draw.hwndItem = menu_;
        draw.hDC = dc;
        draw.rcItem = {0, 0, width(), height()};
        draw.itemData = item_.data;
        if (MenuItemDrawer* drawer = menuItemDrawer(menu_))
            drawer->drawMenuItem(draw);
        // The old font goes back first, because a font should not be deleted while a device
        // context still has it selected.
        SelectObject(dc, oldFont);
        DeleteDC(dc);
        DeleteObject(font);
        QPainter(this).drawImage(0, 0, image);
    }
    // Entering and leaving only ask for a repaint; paintEvent then reads underMouse again and sets
    // or drops the selected state.
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }
    void mouseReleaseEvent(QMouseEvent*) override { action_->trigger(); }

private:
    HMENU menu_;
    HMENU__::Item item_;
    QAction* action_;
};

// The classic menu colours, so that owner-drawn items and the others look alike.
void useMenuColours(QMenu& menu)
{
    // A COLORREF keeps red in its lowest byte, so 0x0000FF is red. QColor would read the same
    // plain number as blue, hence the split into parts.
    auto colour = [](int index) {
        const COLORREF c = GetSysColor(index);
        return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
    };
    QPalette palette = menu.palette();
    palette.setColor(QPalette::Window, colour(COLOR_MENU));
    palette.setColor(QPalette::Base, colour(COLOR_MENU));
    palette.setColor(QPalette::WindowText, colour(COLOR_MENUTEXT));
    palette.setColor(QPalette::Text, colour(COLOR_MENUTEXT));
    palette.setColor(QPalette::Highlight, colour(COLOR_HIGHLIGHT));
    palette.setColor(QPalette::HighlightedText, colour(COLOR_HIGHLIGHTTEXT));
    // Grayed items: the gray text, after the colours above set it for every state.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, colour(COLOR_GRAYTEXT));
    palette.setColor(QPalette::Disabled, QPalette::Text, colour(COLOR_GRAYTEXT));
    menu.setPalette(palette);
}

// Copies the items into target, calling itself for submenus. All levels share the one commands
// map, so a choice at any depth can be turned back into its command. A handle that is not live
// leaves target empty.
void fillQtMenu(QMenu& target, HMENU menu, std::map<QAction*, UINT>& commands)
{
    HMENU__* object = menuObject(menu);
    if (!object)
        return;
    useMenuColours(target);
    for (const HMENU__::Item& item : object->items) {
        if (item.flags & MF_SEPARATOR) {
            target.addSeparator();
            continue;
        }
        const QString text = QString::fromStdString(utf8FromGb2312(itemText(*object, item)));
        if (item.flags & MF_POPUP) {
            QMenu* sub = target.addMenu(text);
            fillQtMenu(*sub, item.submenu, commands);
            continue;
        }
        QAction* action = nullptr;
        // An owner-drawn item whose menu has no drawer falls through to a plain text action.
        if ((item.flags & MF_OWNERDRAW) && object->drawer) {
            auto* widgetAction = new QWidgetAction(&target);
            widgetAction->setDefaultWidget(new OwnerDrawnItem(menu, item, widgetAction));
            target.addAction(widgetAction);
            // The click lands on the item's own widget and not on the menu, so triggering the
            // action must close the menu explicitly.
            QObject::connect(widgetAction, &QAction::triggered, &target, [&target] { target.close(); });
            action = widgetAction;
        } else {
            action = target.addAction(text);
        }
        action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
        if (item.flags & MF_CHECKED) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        commands[action] = item.id;
    }
}

// The program's chooser: a Qt menu at the point, run until it closes.
UINT chooseWithQt(const PopupMenuRequest& request)
{
    // Qt widgets need a QApplication; with no application object, or one of another kind, the
    // answer is 0, as if nothing had been chosen.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 0;
    // On these platforms no user can see the menu or click in it, so exec would wait without end.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return 0;
    QMenu menu;
    std::map<QAction*, UINT> commands;
    fillQtMenu(menu, request.menu, commands);
    QAction* chosen = nullptr;
    QObject::connect(&menu, &QMenu::triggered, &menu, [&](QAction* action) { chosen = action; });
    menu.exec(QPoint(request.x, request.y));
    // When the menu closes without a choice, chosen is still null, which is not a key in the map,
    // and the answer is 0.
    auto it = commands.find(chosen);
    return it == commands.end() ? 0 : it->second;
}

void destroyTree(HMENU menu)
{
    auto it = menus().live.find(menu);
    if (it == menus().live.end())
        return;
    // The object is moved out so that its items outlive the map entry. The entry is erased before
    // the submenus are visited, so meeting the same menu again further down finds nothing and
    // returns.
    std::unique_ptr<HMENU__> object = std::move(it->second);
    menus().live.erase(it);
    for (const HMENU__::Item& item : object->items)
        if (item.flags & MF_POPUP)
            destroyTree(item.submenu);
}

} // namespace

HMENU CreatePopupMenu()
{
    auto menu = std::make_unique<HMENU__>();
    HMENU raw = menu.get();
    menus().live.emplace(raw, std::move(menu));
    return raw;
}

BOOL DestroyMenu(HMENU menu)
{
    if (!menuObject(menu))
        return FALSE;
    destroyTree(menu);
    return TRUE;
}

BOOL IsMenu(HMENU menu)
{
    return menuObject(menu) != nullptr;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, const char* item)
{
    HMENU__* object = menuObject(menu);
    if (!object)
        return FALSE;
    HMENU__::Item entry;
    entry.flags = flags;
    if (flags & MF_POPUP) {
        auto submenu = reinterpret_cast<HMENU>(id);
        HMENU__* sub = menuObject(submenu);
        // A submenu must be live, must not be the menu itself and can be appended only once. The
        // flag is not cleared later, so each menu has at most one parent item, and DestroyMenu on
        // the parent takes the submenu with it.
        if (!sub || sub == object || sub->attached)
            return FALSE;
        sub->attached = true;
        entry.submenu = submenu;
    } else {
        entry.id = UINT(id);
    }
    // For an owner-drawn item only the pointer's value is kept and nothing is read through it, so
    // whatever it refers to stays the caller's concern. Other text is copied; a null text leaves
    // the item's text empty.
    if (flags & MF_OWNERDRAW)
        entry.data = reinterpret_cast<ULONG_PTR>(item);
    else if (!(flags & MF_SEPARATOR) && item)
        entry.text = item;
    object->items.push_back(std::move(entry));
    return TRUE;
}

int GetMenuItemCount(HMENU menu)
{
    HMENU__* object = menuObject(menu);
    return object ? int(object->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position)
{
    const HMENU__::Item* item = itemAt(menu, position);
    // A submenu has no command of its own, so it answers 4294967295, the same as a position
    // outside the menu. A separator answers the id it was appended with.
    if (!item || (item->flags & MF_POPUP))
        return UINT(-1);
    return item->id;
}

HMENU GetSubMenu(HMENU menu, int position)
{
    const HMENU__::Item* item = itemAt(menu, position);
    return item && (item->flags & MF_POPUP) ? item->submenu : nullptr;
}

BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOA* info)
{
    HMENU__* object = menuObject(menu);
    if (!object || !info)
        return FALSE;
    const HMENU__::Item* found = nullptr;
    if (byPosition) {
        found = itemAt(menu, int(item));
    } else {
        // Searches this menu only, not its submenus. Submenu items are skipped because their id
        // stays 0 and would match a search for command 0. With duplicate ids the first item wins.
        for (const HMENU__::Item& entry : object->items)
            if (!(entry.flags & MF_POPUP) && entry.id == item && !found)
                found = &entry;
    }
    if (!found)
        return FALSE;
    if (info->fMask & MIIM_FTYPE)
        info->fType = found->flags & (MF_OWNERDRAW | MF_SEPARATOR);
    if (info->fMask & MIIM_STATE)
        info->fState = found->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    if (info->fMask & MIIM_ID)
        info->wID = found->id;
    if (info->fMask & MIIM_SUBMENU)
        info->hSubMenu = found->submenu;
    if (info->fMask & MIIM_DATA)
        info->dwItemData = found->data;
    if (info->fMask & MIIM_STRING) {
        if (info->dwTypeData && info->cch > 0) {
            // With a text of 10 bytes and cch 5, 4 bytes and a NUL are copied and cch becomes 10.
            // A call without a buffer therefore just asks for the length, and the caller adds 1
            // for the NUL.
            const std::size_t copied = std::min<std::size_t>(found->text.size(), info->cch - 1);
            found->text.copy(info->dwTypeData, copied);
            info->dwTypeData[copied] = '\0';
        }
        info->cch = UINT(found->text.size());
    }
    return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    if (!menuObject(menu))
        return FALSE;
    const PopupMenuRequest request{menu, flags, x, y, owner};
    const UINT chosen = menus().chooser ? menus().chooser(request) : chooseWithQt(request);
    // The return value is the command itself here, not TRUE, and the sink is not called.
    if (flags & TPM_RETURNCMD)
        return BOOL(chosen);
    if (chosen == 0)
        return FALSE;
    // Without a sink the command goes nowhere, yet the call still answers TRUE because something
    // was chosen.
    if (menus().sink)
        menus().sink(owner, chosen);
    return TRUE;
}

// The earlier chooser is handed back so that the caller can restore it. Setting an empty one
// brings back the Qt menu.
PopupMenuChooser setPopupMenuChooser(PopupMenuChooser chooser)
{
    PopupMenuChooser old = std::move(menus().chooser);
    menus().chooser = std::move(chooser);
    return old;
}

MenuCommandSink setMenuCommandSink(MenuCommandSink sink)
{
    MenuCommandSink old = std::move(menus().sink);
    menus().sink = std::move(sink);
    return old;
}

void setMenuItemDrawer(HMENU menu, MenuItemDrawer* drawer)
{
    if (HMENU__* object = menuObject(menu))
        object->drawer = drawer;
}

MenuItemDrawer* menuItemDrawer(HMENU menu)
{
    HMENU__* object = menuObject(menu);
    return object ? object->drawer : nullptr;
}

// Both hooks capture this, so the recorder must stay at its address while they are installed.
// Nested recorders must end in reverse order, since each one restores the hooks it found.
PopupMenuRecorder::PopupMenuRecorder()
{
    previousChooser_ = setPopupMenuChooser([this](const PopupMenuRequest& request) {
        // The labels are copied when the menu is shown, so they can still be read after the menu
        // has been destroyed.
        Shown shown{request, {}};
        if (HMENU__* object = menuObject(request.menu))
            for (const HMENU__::Item& item : object->items)
                shown.labels.push_back(itemText(*object, item));
        shown_.push_back(std::move(shown));
        // After one choose(5), the first menu shown answers 5 and the next answers 0. The cast to
        // UINT gives both returns of the lambda the same type, which its deduced return type
        // requires.
        if (answers_.empty())
            return UINT(0);
        const UINT command = answers_.front();
        answers_.pop_front();
        return command;
    });
    previousSink_ = setMenuCommandSink([this](HWND owner, UINT command) {
        delivered_.push_back({owner, command});
        // Passing the command on keeps the earlier sink working, so recording does not stop
        // delivery. The chooser above, in contrast, replaces the earlier one completely.
        if (previousSink_)
            previousSink_(owner, command);
    });
}

PopupMenuRecorder::~PopupMenuRecorder()
{
    setPopupMenuChooser(std::move(previousChooser_));
    setMenuCommandSink(std::move(previousSink_));
}
