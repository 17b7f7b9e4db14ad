#pragma once
// Platform-internal: the Qt side of frame windows: a top-level widget with the menu
// bar, the decoration areas and the client area in the middle.

#include "platform/window/Resources.h"
#include "platform/window/WindowPeer.h"

#include <QIcon>

class QAction;
class QBoxLayout;
class QMenu;
class QMenuBar;

class FramePeer : public WindowPeer {
public:
    explicit FramePeer(TWindow& window);
    ~FramePeer() override;
    void create(QWidget* parent) override;
    QWidget* clientWidget() const override { return central_; }
    void childCreated(TWindow& child) override;
    void placeChild(TWindow& child, const QRect& rect) override;
    void relayout() override;
    void setAcceptsFiles(bool accept) override;

    void setMenu(const MenuTemplate& menu);
    void setIcon(const QIcon& icon);
    QAction* action(UINT id) const;
    QMenu* popup(const std::string& gbTitle) const;
    // The recent-file entries (UTF-8 texts, ids from firstId) above the exit item.
    void setRecentItems(QMenu* popup, const std::vector<std::string>& texts, UINT firstId, UINT beforeId);
    // Runs the enablers of a popup's items.
    void updatePopup(QMenu* popup);
    // Closes the open popups of the menu bar.
    void closeMenus();

private:
    void placeDecoration(TWindow& child, int location);
    void addItems(QWidget* menu, const std::vector<MenuItemTemplate>& items);

    QPointer<QWidget> central_;
    QBoxLayout* areas_[4] = {};
    QPointer<QMenuBar> menuBar_;
};
