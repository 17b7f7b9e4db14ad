/*
 * Builds a tree of menu items beside the platform popup that shows them. Each option goes into the
 * children, which own it, and into the popup under an id from the context manager that the whole
 * tree shares. For owner-drawn entries the popup stores the item's address as item data; the
 * measure and draw requests bring that address back and are passed on to the item. A submenu is
 * created first, can be filled, and joins its parent only when appended.
 */
#include "slate/menus/KrMenu.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiText.h"
#include "platform/win32/SysColors.h"
#include "platform/win32/SystemMetrics.h"

namespace {

constexpr const char* unresolvedLabel = "lookup failed";
// The label starts at 20, so a margin of 26 leaves 6 pixels free to the right of the text.
constexpr int labelMargin = 26;
constexpr int imageColumn = 18;
constexpr int labelIndent = 20;
constexpr int imageSide = 16;

// Reverses the cast made when an owner-drawn item is appended. Both sides must use KrMenuItem*,
// not a derived pointer, or the address could differ. Item data of 0 gives null, which the callers
// test for.
KrMenuItem* itemOf(ULONG_PTR data)
{
    return reinterpret_cast<KrMenuItem*>(data);
}

} // namespace

KrMenuItem::KrMenuItem(const char* text, KrMenu* owner, int image)
    : label(text ? text : "")
    , imageIndex(image)
    , parent(owner)
{
}

// The width is the label's extent in the system menu font plus the margin: a text 60 pixels wide
// asks for 86. If the metrics cannot be read the record stays as it came; if the text cannot be
// measured the width is the margin alone.
void KrMenuItem::MeasureItem(MEASUREITEMSTRUCT& record)
{
    NONCLIENTMETRICSA metrics;
    if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return;
    TMemoryDC screen;
    HFONT font = CreateFontIndirect(&metrics.lfMenuFont);
    HGDIOBJ old = screen.SelectObject(font);
    SIZE extent;
    if (!GetTextExtentPoint32A(screen, label.data(), int(label.size()), &extent))
        extent = {};
    // The font must leave the device context before it is deleted, since GDI does not properly
    // delete a selected object.
    screen.SelectObject(old);
    DeleteObject(font);
    record.itemWidth = UINT(extent.cx + labelMargin);
    record.itemHeight = UINT(GetSystemMetrics(SM_CYMENU));
}

// The background is filled first, according to the action and the selection, then the text and the
// image go over it. Filling after the text would erase it.
void KrMenuItem::DrawItem(DRAWITEMSTRUCT& record)
{
    TDC dc(record.hDC);
    const RECT& r = record.rcItem;
    const bool selected = (record.itemState & ODS_SELECTED) != 0;
    if (record.itemAction & ODA_DRAWENTIRE)
        dc.FillRect(r, GetSysColorBrush(COLOR_MENU));
    // The highlight begins 18 pixels in, so the image column keeps the menu colour even while the
    // item is selected.
    if (selected && (record.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
        dc.FillRect(RECT{r.left + imageColumn, r.top, r.right, r.bottom}, GetSysColorBrush(COLOR_HIGHLIGHT));
    // When the selection leaves, the whole row is filled again to remove the highlight.
    if (!selected && (record.itemAction & ODA_SELECT))
        dc.FillRect(r, GetSysColorBrush(COLOR_MENU));
    // Transparent mode lets the fill show behind the letters. The old mode and colour are put back
    // below because the device context belongs to the caller.
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc.SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    RECT text{r.left + labelIndent, r.top, r.right, r.bottom};
    dc.DrawText(label.c_str(), int(label.size()), text, DT_SINGLELINE | DT_VCENTER);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColour);
    // An index of -1 means no image. The 16-pixel image is centred in the menu height: with a
    // height of 20 it starts 2 pixels below the top.
    if (imageIndex != -1)
        if (KrMenuContextMgr* manager = contextManager())
            manager->drawImage(dc, imageIndex, POINT{r.left, r.top + (GetSystemMetrics(SM_CYMENU) - imageSide) / 2});
}

KrMenuContextMgr* KrMenuItem::contextManager()
{
    return parent ? parent->contextManager() : nullptr;
}

void KrMenuItem::getLabel(std::string& out)
{
    out = label;
}

void PlatformMenu::MeasureItem(MEASUREITEMSTRUCT& record)
{
    if (KrMenuItem* item = itemOf(record.itemData))
        item->MeasureItem(record);
}

void PlatformMenu::DrawItem(DRAWITEMSTRUCT& record)
{
    if (KrMenuItem* item = itemOf(record.itemData))
        item->DrawItem(record);
}

std::string PlatformMenu::ItemText(ULONG_PTR itemData)
{
    KrMenuItem* item = itemOf(itemData);
    return item ? item->label : std::string();
}

// Only a root popup deletes its handle. A submenu's handle is destroyed along with the menu it is
// appended to, so deleting it here too would destroy it twice.
KrMenu::KrMenu(const char* text, KrMenu* owner, int image)
    : KrMenuItem(text, owner, image)
    , platformMenu_(owner ? TPopupMenu::NoAutoDelete : TPopupMenu::AutoDelete)
{
    init(owner);
}

KrMenu::~KrMenu()
{
    // The submenus go before the handle that holds theirs.
    children_.clear();
}

// A submenu borrows the manager of its owner, which borrowed it in turn, so the whole tree draws
// ids from one counter and no two options share one. The root must outlive its submenus, as they
// hold a plain pointer.
void KrMenu::init(KrMenu* owner)
{
    if (owner) {
        ownsContextManager_ = false;
        contextManager_ = owner->contextManager();
    } else {
        ownsContextManager_ = true;
        ownContextManager_ = std::make_unique<KrMenuContextMgr>();
        contextManager_ = ownContextManager_.get();
    }
}

KrMenuContextMgr* KrMenu::contextManager()
{
    return contextManager_;
}

HMENU KrMenu::getHandle()
{
    return platformMenu_.GetHandle();
}

TPopupMenu& KrMenu::getPlatformMenu()
{
    return platformMenu_;
}

void KrMenu::addOptionByResource(UINT resourceId, std::int32_t key, UINT flags, int image)
{
    addOption(unresolvedLabel, key == -1 ? std::int32_t(resourceId) : key, flags, image);
}

void KrMenu::addOption(const char* text, std::int32_t key, UINT flags, int image)
{
    auto* option = new KrMenuOption(text, this, image);
    // The children own the option from here on, and the popup keeps only a pointer to it or to its
    // text.
    children_.push_back(option);
    // An image forces owner drawing, even when the flags do not ask for it.
    option->ownerDrawn = image != -1 || (flags & MF_OWNERDRAW);
    const std::int32_t id = contextManager_->idFor(key);
    const UINT appendFlags = option->ownerDrawn ? (flags | MF_OWNERDRAW) : flags;
    // With MF_OWNERDRAW, AppendMenu takes this argument as item data instead of text. The cast to
    // the base class first is what lets itemOf read it back.
    const char* item = option->ownerDrawn ? reinterpret_cast<const char*>(static_cast<KrMenuItem*>(option)) : option->label.c_str();
    platformMenu_.AppendMenu(appendFlags, UINT_PTR(id), item);
}

void KrMenu::addOption(const std::string& text, std::int32_t key, UINT flags, int image)
{
    addOption(text.c_str(), key, flags, image);
}

void KrMenu::addSeparator()
{
    // A separator gets no item object, so positions in the popup and indexes in the children can
    // differ.
    platformMenu_.AppendMenu(MF_SEPARATOR, 0, "-");
}

std::unique_ptr<KrMenu> KrMenu::addSubmenuByResource(UINT, UINT flags, int image)
{
    return addSubmenu(unresolvedLabel, flags, image);
}

std::unique_ptr<KrMenu> KrMenu::addSubmenu(const char* text, UINT flags, int image)
{
    auto submenu = std::make_unique<KrMenu>(text, this, image);
    // Settled here because appendSubmenu reads it and takes no flags of its own; other bits of the
    // flags are not kept.
    submenu->ownerDrawn = image != -1 || (flags & MF_OWNERDRAW);
    return submenu;
}

KrMenu* KrMenu::appendSubmenu(std::unique_ptr<KrMenu> submenu)
{
    if (!submenu)
        return nullptr;
    // Ownership passes from the caller to the children; the returned pointer is only for use, not
    // for deletion.
    KrMenu* raw = submenu.release();
    children_.push_back(raw);
    const UINT flags = MF_POPUP | (raw->ownerDrawn ? UINT(MF_OWNERDRAW) : 0u);
    const char* item = raw->ownerDrawn ? reinterpret_cast<const char*>(static_cast<KrMenuItem*>(raw)) : raw->label.c_str();
    // With MF_POPUP the id argument carries the submenu's handle, so a submenu uses up no command
    // id.
    platformMenu_.AppendMenu(flags, reinterpret_cast<UINT_PTR>(raw->getHandle()), item);
    return raw;
}
