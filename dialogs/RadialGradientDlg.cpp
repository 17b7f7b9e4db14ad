/*
 * Adds a centre point to the gradient dialog it derives from: two percent edits are filled from
 * the fill on opening and written back on closing with OK, each time after the base has done its
 * own part.
 */
#include "dialogs/RadialGradientDlg.h"

#include "model/styles/GradientFill.h"
#include "resources/dialogs/ShapeDialogIds.h"

using namespace GradientIds;

RadialGradientDlg::RadialGradientDlg(TWindow* parent, RadialGradientFill* fill, TModule* module)
    : GradientDialog(parent, fill, RadialTemplate, module)
    , radial_(fill)
{
    makeRangedEdit(this, CentreX, 0, 100, 3);
    makeRangedEdit(this, CentreY, 0, 100, 3);
}

void RadialGradientDlg::SetupWindow()
{
    GradientDialog::SetupWindow();
    if (!radial_)
        return;
    SetDlgItemInt(CentreX, UINT(radial_->getCentreX()));
    SetDlgItemInt(CentreY, UINT(radial_->getCentreY()));
}

bool RadialGradientDlg::CanClose()
{
    if (!GradientDialog::CanClose())
        return false;
    // Reached only when the base agreed to close, so a refusal leaves the centre as it was.
    if (radial_) {
        radial_->setCentreX(std::int16_t(editValue(CentreX)));
        radial_->setCentreY(std::int16_t(editValue(CentreY)));
    }
    return true;
}

int editRadialGradientFill(TWindow* parent, RadialGradientFill* fill)
{
    RadialGradientDlg dialog(parent, fill);
    const int result = dialog.Execute();
    // A colour changed inside the dialog counts as IDOK even when the dialog was cancelled.
    return result == IDOK || dialog.colourChanged() ? IDOK : IDCANCEL;
}
