#pragma once
// The configuration of a path: the script configuration dialog with the waypoint's
// position and size in place of the value bar, and two rate curves, one for the
// horizontal movement and width (水平轮廓) and one for the vertical movement and height
// (垂直轮廓). A confirmed dialog is one undo step.

#include "sequencer/dialogs/ScriptConfigurationDialog.h"

class PathScript;

class PathScriptDialog : public ScriptConfigurationDialog {
public:
    PathScriptDialog(TWindow* parent, PathScript* script);

    void SetupWindow() override;
    void setupValueControls() override;
    bool applyValues() override;

    void showHorizontalCurve();
    void showVerticalCurve();

private:
    // Keeps the shown curve when its controls do not pass their checks.
    void switchCurve(RateCurveSettings& curve);

    PathScript* path_;
    RateCurveSettings secondCurve_;

    DECLARE_RESPONSE_TABLE(PathScriptDialog);
};
