/*
 * Adds the angle to the shared gradient dialog. Setup and the close check run the base's step
 * first, so the angle is written after the opacities and not at all when the base refuses.
 */
#include "dialogs/LinearGradientDlg.h"

#include "model/styles/GradientFill.h"
#include "resources/dialogs/ShapeDialogIds.h"

#include <cmath>

LinearGradientDlg::LinearGradientDlg(TWindow* parent, LinearGradientFill* fill, TModule* module)
    : GradientDialog(parent, fill, GradientIds::LinearTemplate, module)
    , linear_(fill)
{
    makeRangedEdit(this, GradientIds::Angle, 0, 360, 3);
}

void LinearGradientDlg::SetupWindow()
{
    GradientDialog::SetupWindow();
    if (linear_)
        SetDlgItemInt(GradientIds::Angle, UINT(linear_->getAngle()));
}

bool LinearGradientDlg::CanClose()
{
    if (!GradientDialog::CanClose())
        return false;
    // At most three characters are read, so the value fits 16 bits.
    if (linear_)
        linear_->setAngle(std::int16_t(editValue(GradientIds::Angle)));
    return true;
}

int editLinearGradientFill(TWindow* parent, LinearGradientFill* fill)
{
    LinearGradientDlg dialog(parent, fill);
    const int result = dialog.Execute();
    return result == IDOK || dialog.colourChanged() ? IDOK : IDCANCEL;
}
