/*
 * Lists a menu's items and changes them directly in the menu, without waiting for the wizard's OK.
 * The handlers report a change through actorChangedInPlace and let fillItemList rebuild the list
 * box from the menu, so that a list row is also an index into the menu's items. selectedRow
 * depends on this match and checks the row against the menu before it is used.
 */
#include "dialogs/MenuWizardDialog.h"

#include "model/actors/MenuActor.h"
#include "model/actors/MenuActorItem.h"
#include "platform/text/Gb2312.h"
#include "resources/dialogs/WizardIds.h"

#include <memory>

using namespace MenuWizardIds;

DEFINE_RESPONSE_TABLE1(MenuWizardDialog, InteractiveWizardDialog)
EV_COMMAND(NewItem, newItem),
EV_COMMAND(ItemProperties, editItem),
EV_CHILD_NOTIFY(Items, LBN_DBLCLK, editItem),
EV_COMMAND(DeleteItem, deleteItem),
EV_COMMAND(ClearItems, clearItems),
EV_COMMAND(MoveUp, moveItemUp),
EV_COMMAND(MoveDown, moveItemDown),
END_RESPONSE_TABLE;

MenuWizardDialog::MenuWizardDialog(TWindow* parent, MenuActor* menu, TModule* module)
    : InteractiveWizardDialog(parent, Template, menu, module)
    , itemList_(new TListBox(this, Items))
    , layoutCombo_(new TComboBox(this, Layout))
{
}

void MenuWizardDialog::SetupWindow()
{
    InteractiveWizardDialog::SetupWindow();
    layoutCombo_->AddString(gbText(u8"垂直").c_str());
    layoutCombo_->AddString(gbText(u8"水平").c_str());
    // The layout value serves directly as the row, so the two strings above must stay in the order
    // vertical, horizontal.
    if (MenuActor* edited = menu())
        layoutCombo_->SetSelIndex(edited->getLayout());
    fillItemList(nullptr);
}

int MenuWizardDialog::layoutKind() const
{
    const int row = layoutCombo_->GetSelIndex();
    // Anything but the horizontal row, including no selection (-1), counts as vertical.
    return row == MenuLayouts::Horizontal ? MenuLayouts::Horizontal : MenuLayouts::Vertical;
}

void MenuWizardDialog::fillItemList(const MenuActorItem* select)
{
    itemList_->ClearList();
    MenuActor* edited = menu();
    if (!edited)
        return;
    for (const MenuActorItem* item : edited->items())
        itemList_->AddString(item->getLabel().c_str());
    // The item is only searched for in the list, not read, so one that has left the menu simply
    // falls back to row 0.
    const int row = select ? edited->items().indexOf(select) : -1;
    itemList_->SetSelIndex(row < 0 ? 0 : row);
}

int MenuWizardDialog::selectedRow()
{
    MenuActor* edited = menu();
    const int row = itemList_->GetSelIndex();
    // A result of 0 or more also proves that the menu exists; editItem, deleteItem and moveItem
    // use it without another test on that ground.
    return edited && row >= 0 && std::size_t(row) < edited->items().size() ? row : -1;
}

void MenuWizardDialog::newItem()
{
    MenuActor* edited = menu();
    if (!edited)
        return;
    // The item dialog edits only an item its menu holds: the new one stands at the end
    // while the dialog runs and goes again unless it ends with OK.
    auto made = std::make_unique<MenuActorItem>(edited, gbText(u8"新项目"));
    MenuActorItem* item = made.get();
    edited->items().push_back(made.release());
    const int result = editMenuItem(item);
    // The menu is fetched again because it, or the item, may have gone while the item dialog ran.
    // The item is then found by its pointer, as its index may have changed too.
    edited = menu();
    const int at = edited ? edited->items().indexOf(item) : -1;
    if (at < 0)
        return;
    if (result != IDOK) {
        // release() takes the item out of the list without destroying it; the temporary unique_ptr
        // destroys it at the end of the statement.
        std::unique_ptr<MenuActorItem>(edited->items().release(std::size_t(at)));
        return;
    }
    actorChangedInPlace();
    fillItemList(item);
}

void MenuWizardDialog::editItem()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    MenuActorItem* item = menu()->items()[std::size_t(row)];
    // The click action's edits take effect at once, whatever the dialog's end.
    editMenuItem(item);
    actorChangedInPlace();
    fillItemList(item);
}

void MenuWizardDialog::deleteItem()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    std::unique_ptr<MenuActorItem>(menu()->items().release(std::size_t(row)));
    actorChangedInPlace();
    fillItemList(nullptr);
}

void MenuWizardDialog::clearItems()
{
    MenuActor* edited = menu();
    if (!edited)
        return;
    // An already empty list is not reported as changed, so the test has to come before clear().
    if (!edited->items().empty())
        actorChangedInPlace();
    edited->items().clear();
    fillItemList(nullptr);
}

void MenuWizardDialog::moveItem(int step)
{
    const int row = selectedRow();
    MenuActor* edited = menu();
    const int to = row + step;
    // Stops at both ends: row 0 moved up gives -1, and the last row moved down gives the item
    // count. The row test comes first because it also covers a missing menu.
    if (row < 0 || to < 0 || std::size_t(to) >= edited->items().size())
        return;
    MenuActorItem* item = edited->items().release(std::size_t(row));
    // The index counts in the list after the removal. Moving A down in A B C leaves B C, and
    // inserting at 1 gives B A C; moving C up leaves A B, and inserting at 1 gives A C B.
    edited->items().insert(std::size_t(to), item);
    actorChangedInPlace();
    fillItemList(item);
}

int runMenuWizard(TWindow* parent, MenuActor* menu)
{
    MenuWizardDialog wizard(parent, menu);
    return wizard.Execute();
}
