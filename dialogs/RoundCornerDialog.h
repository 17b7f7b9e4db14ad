#pragma once
// A rectangle's corner rounding (template 24, "矩形角属性"): the corner width and height,
// each 0..127, or a height that follows the width (the check box; stored as −1). OK
// checks both, shows each one's message when it is wrong, and writes them through
// RectangleActor::setCornerRounding, which announces the change.

#include "dialogs/PropertyDialog.h"
#include "framework/observers/ObserverRef.h"

class RectangleActor;

class RoundCornerDialog : public PropertyDialog {
public:
    RoundCornerDialog(TWindow* parent, RectangleActor* actor, TModule* module = nullptr);

    void SetupWindow() override;
    void CmOk() override;

private:
    void updateHeightControls();
    // The actor, unless it went away while the dialog was open.
    RectangleActor* actor();

    ObserverRef actor_;
    TCheckBox* sameAsWidth_;

    DECLARE_RESPONSE_TABLE(RoundCornerDialog);
};

// The stage's entry: the dialog's result.
int editRoundCorners(TWindow* parent, RectangleActor* actor);
