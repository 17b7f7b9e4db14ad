/*
 * Shows the core's grid settings and writes them back when the dialog may close. Both directions
 * reach the core through liveCore, so a core deleted while the dialog is open is neither read nor
 * changed.
 */
#include "slate/host/GridOptionsDlg.h"

#include "platform/text/Gb2312.h"
#include "slate/core/KrSlateCore.h"
#include "slate/host/KrOwlSlate.h"

DEFINE_RESPONSE_TABLE1(GridOptionsDlg, TDialog)
EV_COMMAND(IDOK, CmOk),
END_RESPONSE_TABLE;

GridOptionsDlg::GridOptionsDlg(TWindow* parent, KrSlateCore* core)
    : TDialog(parent, ResourceId)
    , core_(core)
    , visible_(new TCheckBox(this, VisibleId))
    , snap_(new TCheckBox(this, SnapId))
{
}

// Compares pointers only, because core_ may already be deleted and must not be dereferenced here.
KrSlateCore* GridOptionsDlg::liveCore() const
{
    // A slate window forgets its core when the core is deleted.
    if (auto* slate = dynamic_cast<KrOwlSlate*>(Parent); slate && slate->getCore() != core_)
        return nullptr;
    return core_;
}

void GridOptionsDlg::SetupWindow()
{
    TDialog::SetupWindow();
    KrSlateCore* core = liveCore();
    if (!core)
        return;
    visible_->SetCheck(core->isGridVisible() ? BST_CHECKED : BST_UNCHECKED);
    snap_->SetCheck(core->isSnapOn() ? BST_CHECKED : BST_UNCHECKED);
    SIZE grid;
    core->getGridSize(grid);
    // One field stands for both sides: a grid of 20 by 10 shows 20 and is applied as 20 by 20.
    SetDlgItemInt(SizeId, UINT(grid.cx), false);
}

bool GridOptionsDlg::CanClose()
{
    if (!TDialog::CanClose())
        return false;
    KrSlateCore* core = liveCore();
    if (!core)
        return true; // nothing left to change
    bool number = false;
    const UINT size = GetDlgItemInt(SizeId, &number, false);
    // Text that is not an unsigned number leaves number false; 1 and 400 themselves pass.
    if (!number || size < MinimumSize || size > MaximumSize) {
        MessageBox(gbText(u8"输入的网格大小值非法。请输入一个在 1-400 之间的值。").c_str(), gbText(u8"无效的网格大小").c_str(),
                   MB_ICONEXCLAMATION);
        return false;
    }
    // Nothing is set until the size has passed, and all three settings stand before the grid
    // settings call and the refresh use them.
    core->setGridSize({LONG(size), LONG(size)});
    core->setGridVisible(visible_->GetCheck() == BST_CHECKED);
    core->setSnap(snap_->GetCheck() == BST_CHECKED);
    core->loadSaveGridSettings(true);
    core->refresh();
    return true;
}
