/*
 * Holds the chosen colour in colour_ while the dialog is open: chooseColour changes that copy,
 * EvDrawItem paints the swatch from it, and applyValues stores it in the script on OK. The base
 * class runs first there, so a refused time or cycle length leaves the script's colour alone. No
 * value bar is looked up, which makes the base skip its bar steps.
 */
#include "sequencer/dialogs/ColorScriptDialog.h"

#include "model/manager/ProductionManager.h"
#include "model/scripts/ColourAnimation.h"
#include "platform/gdi/Dc.h"

using namespace ScriptConfigurationIds;

DEFINE_RESPONSE_TABLE1(ColorScriptDialog, ScriptConfigurationDialog)
EV_COMMAND(ColourButton, chooseColour),
EV_MESSAGE(WM_DRAWITEM, EvDrawItem),
END_RESPONSE_TABLE;

ColorScriptDialog::ColorScriptDialog(TWindow* parent, ColourAnimation* script)
    : ScriptConfigurationDialog(parent, script)
    , colourScript_(script)
    , colour_(script->getTargetColour())
{
}

void ColorScriptDialog::setupValueControls()
{
    showControl(ColourButton, true);
    showControl(Swatch, true);
}

bool ColorScriptDialog::applyValues()
{
    if (!ScriptConfigurationDialog::applyValues())
        return false;
    colourScript_->setTargetColour(colour_);
    return true;
}

void ColorScriptDialog::chooseColour()
{
    ProductionManager* manager = ProductionManager::instance();
    std::uint32_t chosen = colour_;
    if (manager && manager->chooseColour(this, chosen) == 1) {
        colour_ = chosen;
        Invalidate(true);
        if (TWindow* swatch = ChildWithId(Swatch))
            swatch->Invalidate(true);
    }
}

TResult ColorScriptDialog::EvDrawItem(WPARAM control, LPARAM item)
{
    auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(item);
    // This handler takes the message ahead of the base class's, so other items must be passed on
    // or the curve list would lose its drawing.
    if (!draw || draw->CtlID != UINT(Swatch))
        return ScriptConfigurationDialog::EvDrawItem(control, item);
    TDC dc(draw->hDC);
    HBRUSH brush = CreateSolidBrush(colour_);
    dc.FillRect(draw->rcItem, brush);
    DeleteObject(brush);
    return TRUE;
}
