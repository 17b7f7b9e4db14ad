/*
 * Edits a waypoint and two rate curves through one set of curve controls. The controls belong to
 * whichever curve currentCurve_ points to: primaryCurve_, which the base class loads and saves, or
 * secondCurve_, which this class does. The radio buttons go through switchCurve, which stores the
 * controls in the curve being left before it shows the other. On OK the hidden curve is therefore
 * already in its settings, and just the shown one is read.
 */
#include "sequencer/dialogs/PathScriptDialog.h"

#include "framework/undo/ChangeGroupScope.h"
#include "model/scripts/PathScript.h"

using namespace ScriptConfigurationIds;

DEFINE_RESPONSE_TABLE1(PathScriptDialog, ScriptConfigurationDialog)
EV_COMMAND(Horizontal, showHorizontalCurve),
EV_COMMAND(Vertical, showVerticalCurve),
END_RESPONSE_TABLE;

PathScriptDialog::PathScriptDialog(TWindow* parent, PathScript* script)
    : ScriptConfigurationDialog(parent, script)
    , path_(script)
{
    for (int id : {Left, Top, Width, Height})
        new TEdit(this, id, 20);
    new TRadioButton(this, Horizontal);
    new TRadioButton(this, Vertical);
    path_->loadVerticalCurveSettings(secondCurve_);
}

void PathScriptDialog::setupValueControls()
{
    for (int id : {LeftLabel, TopLabel, WidthLabel, HeightLabel, Horizontal, Vertical, Left, Top, Width, Height})
        showControl(id, true);
}

void PathScriptDialog::SetupWindow()
{
    ScriptConfigurationDialog::SetupWindow();
    int x = 0, y = 0, width = 0, height = 0;
    path_->getWaypointPosition(x, y);
    path_->getWaypointSize(width, height);
    setNumber(Left, x);
    setNumber(Top, y);
    setNumber(Width, width);
    setNumber(Height, height);
    dynamic_cast<TRadioButton*>(ChildWithId(Horizontal))->SetCheck(BST_CHECKED);
}

bool PathScriptDialog::applyValues()
{
    ChangeGroupScope step;
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    // The base call stands last because it writes the script once its own checks pass; a bad width
    // found after it would leave new times beside the old waypoint.
    if (!checkIntegerField(Left, u8"左边值", -32768, 32767, left) ||
        !checkIntegerField(Top, u8"上边值", -32768, 32767, top) ||
        !checkIntegerField(Width, u8"宽度值", -32768, 32767, width) ||
        !checkIntegerField(Height, u8"高度值", -32768, 32767, height) || !ScriptConfigurationDialog::applyValues())
        return false;
    path_->setWaypointPosition(left, top, 0);
    path_->setWaypointSize(width, height, 0);
    path_->saveVerticalCurveSettings(secondCurve_);
    return true;
}

void PathScriptDialog::switchCurve(RateCurveSettings& curve)
{
    // A repeating curve with a bad cycle length stops the switch, because loading the other curve
    // would overwrite the text still to be corrected.
    if (!readCurveControls()) {
        // The radio buttons follow the curve still shown.
        const bool horizontal = currentCurve_ == &primaryCurve_;
        dynamic_cast<TRadioButton*>(ChildWithId(Horizontal))->SetCheck(horizontal ? BST_CHECKED : BST_UNCHECKED);
        dynamic_cast<TRadioButton*>(ChildWithId(Vertical))->SetCheck(horizontal ? BST_UNCHECKED : BST_CHECKED);
        return;
    }
    currentCurve_ = &curve;
    transferCurveToControls();
}

void PathScriptDialog::showHorizontalCurve() { switchCurve(primaryCurve_); }

void PathScriptDialog::showVerticalCurve() { switchCurve(secondCurve_); }
