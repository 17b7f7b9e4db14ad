#pragma once
// The menu wizard (template 14, "菜单向导") on a menu: its layout ("垂直", "水平"), look,
// label font and item list. The item buttons act on the menu's items at once and ask
// nothing: a new item ("新项目") joins only after OK in its item dialog; properties
// (or a double click) edit the selected item; delete, clear, up and down. Without a
// selected row, and at the list's ends, they do nothing.

#include "dialogs/InteractiveWizardDialog.h"

class MenuWizardDialog : public InteractiveWizardDialog {
public:
    MenuWizardDialog(TWindow* parent, MenuActor* menu, TModule* module = nullptr);

    void SetupWindow() override;
    // The layout combo's row: 0 vertical, 1 horizontal.
    int layoutKind() const override;

    void newItem();
    void editItem();
    void deleteItem();
    void clearItems();
    void moveItemUp() { moveItem(-1); }
    void moveItemDown() { moveItem(1); }

private:
    // The captions in list order, the row of select selected (row 0 when none or not
    // found).
    void fillItemList(const MenuActorItem* select);
    // The selected row, -1 when none (or no menu).
    int selectedRow();
    void moveItem(int step);

    TListBox* itemList_;
    TComboBox* layoutCombo_;

    DECLARE_RESPONSE_TABLE(MenuWizardDialog);
};

// The stage's entry: the wizard's result.
int runMenuWizard(TWindow* parent, MenuActor* menu);
