/*
 * Edits the stops 0 and 1 of the opener's fill: the swatches are created with their colours and
 * the opacity edits are filled in SetupWindow. A colour choice goes straight from the swatch into
 * its stop and is noted for the opener, while the opacities wait for CanClose. A missing fill or
 * stop is passed over at each step.
 */
#include "dialogs/GradientDialog.h"

#include "model/styles/GradientFill.h"
#include "resources/dialogs/ShapeDialogIds.h"

#include <cmath>
#include <cstdlib>

using namespace GradientIds;

DEFINE_RESPONSE_TABLE1(GradientDialog, PropertyDialog)
EV_COMMAND(StartColour, chooseStartColour), EV_COMMAND(EndColour, chooseEndColour),
END_RESPONSE_TABLE;

GradientDialog::GradientDialog(TWindow* parent, GradientFill* fill, int resourceId, TModule* module)
    : PropertyDialog(parent, resourceId, 0, module)
    , startOpacity_(makeRangedEdit(this, StartOpacity, 0, 255, 3))
    , endOpacity_(makeRangedEdit(this, EndOpacity, 0, 255, 3))
    , fill_(fill)
{
    GradientStop* start = fill ? fill->stopAt(0) : nullptr;
    GradientStop* end = fill ? fill->stopAt(1) : nullptr;
    addSwatch(StartColour, start ? start->getColour() : 0);
    addSwatch(EndSwatch, end ? end->getColour() : 0);
}

// 0.5 becomes floor(127.5 + 0.5) = 128, and storedOpacity turns 128 into about 0.502, so OK alone
// can shift an opacity slightly.
int GradientDialog::shownOpacity(float opacity) { return int(std::floor(double(opacity) * 255.0 + 0.5)); }

float GradientDialog::storedOpacity(int shown) { return float(double(shown) * (1.0 / 255)); }

// An empty edit counts as 0.
int GradientDialog::editValue(int id) const { return std::atoi(GetDlgItemText(id).substr(0, 3).c_str()); }

void GradientDialog::SetupWindow()
{
    PropertyDialog::SetupWindow();
    for (int index : {0, 1})
        if (GradientStop* stop = fill_ ? fill_->stopAt(index) : nullptr)
            SetDlgItemInt(index == 0 ? StartOpacity : EndOpacity, UINT(shownOpacity(stop->getOpacity())));
}

void GradientDialog::chooseStartColour() { chooseStopColour(0, StartColour); }
// The end's button and its swatch are separate controls, so the colour is shown and read under
// EndSwatch.
void GradientDialog::chooseEndColour() { chooseStopColour(1, EndSwatch); }

void GradientDialog::chooseStopColour(int index, int swatchId)
{
    if (chooseSwatchColour(swatchId) != IDOK)
        return;
    if (GradientStop* stop = fill_ ? fill_->stopAt(index) : nullptr) {
        stop->setColour(swatchColour(swatchId));
        colourChanged_ = true;
    }
}

bool GradientDialog::CanClose()
{
    // The base check comes first: when it refuses, both opacities stay as they were.
    if (!PropertyDialog::CanClose())
        return false;
    if (GradientStop* stop = fill_ ? fill_->stopAt(0) : nullptr)
        stop->setOpacity(storedOpacity(editValue(StartOpacity)));
    if (GradientStop* stop = fill_ ? fill_->stopAt(1) : nullptr)
        stop->setOpacity(storedOpacity(editValue(EndOpacity)));
    return true;
}
