#pragma once
// A slate's context menu: a tree of items over a platform popup menu. Options carry keys
// chosen by their builder; the tree's context manager hands out their command ids.

#include "framework/OwnedPtrVector.h"
#include "platform/owl/PopupMenu.h"
#include "slate/menus/KrMenuContextMgr.h"

#include <cstdint>
#include <memory>
#include <string>

class KrMenu;

class KrMenuItem {
public:
    // A null label is the empty text.
    KrMenuItem(const char* label, KrMenu* parent, int imageIndex);
    virtual ~KrMenuItem() = default;
    KrMenuItem(const KrMenuItem&) = delete;
    KrMenuItem& operator=(const KrMenuItem&) = delete;

    virtual void DrawItem(DRAWITEMSTRUCT& record);
    virtual void MeasureItem(MEASUREITEMSTRUCT& record);
    // The manager of the item's menu tree.
    virtual KrMenuContextMgr* contextManager();
    virtual void getLabel(std::string& out);

    bool ownerDrawn = false;
    std::string label; // GB2312
    int imageIndex;
    KrMenu* parent;
};

// A leaf command.
class KrMenuOption : public KrMenuItem {
public:
    using KrMenuItem::KrMenuItem;
};

// The popup of a menu: owner-drawn items are measured and drawn by the items themselves.
class PlatformMenu : public TPopupMenu {
public:
    using TPopupMenu::TPopupMenu;
    void MeasureItem(MEASUREITEMSTRUCT& record) override;
    void DrawItem(DRAWITEMSTRUCT& record) override;
    std::string ItemText(ULONG_PTR itemData) override;
};

class KrMenu : public KrMenuItem {
public:
    // A root menu (no parent) owns its context manager and destroys the popup handle,
    // which takes the submenus' handles with it.
    KrMenu(const char* label, KrMenu* parent, int imageIndex);
    ~KrMenu() override;

    KrMenuContextMgr* contextManager() override;
    virtual HMENU getHandle();
    virtual TPopupMenu& getPlatformMenu();
    // The label is not looked up: "lookup failed"; a key of -1 becomes the resource id.
    virtual void addOptionByResource(UINT resourceId, std::int32_t key, UINT flags, int imageIndex);
    virtual void addOption(const char* label, std::int32_t key, UINT flags, int imageIndex);
    virtual void addOption(const std::string& label, std::int32_t key, UINT flags, int imageIndex);
    virtual void addSeparator();
    virtual std::unique_ptr<KrMenu> addSubmenuByResource(UINT resourceId, UINT flags, int imageIndex);
    // A new submenu of this tree, in neither the children nor the popup until
    // appendSubmenu.
    virtual std::unique_ptr<KrMenu> addSubmenu(const char* label, UINT flags, int imageIndex);
    virtual KrMenu* appendSubmenu(std::unique_ptr<KrMenu> submenu);
    virtual void init(KrMenu* parent);

    const OwnedPtrVector<KrMenuItem>& children() const { return children_; }

private:
    bool ownsContextManager_ = false;
    PlatformMenu platformMenu_;
    std::unique_ptr<KrMenuContextMgr> ownContextManager_;
    KrMenuContextMgr* contextManager_ = nullptr;
    OwnedPtrVector<KrMenuItem> children_{true};
};
