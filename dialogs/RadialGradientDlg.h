#pragma once
// A radial gradient fill (template 29, "射线倾斜度"): the two stops and the centre
// (0..100 percent across and down), which OK writes.

#include "dialogs/GradientDialog.h"

class RadialGradientFill;

class RadialGradientDlg : public GradientDialog {
public:
    RadialGradientDlg(TWindow* parent, RadialGradientFill* fill, TModule* module = nullptr);

    void SetupWindow() override;
    bool CanClose() override;

private:
    RadialGradientFill* radial_;
};

// The stage's entry, answering as editLinearGradientFill does.
int editRadialGradientFill(TWindow* parent, RadialGradientFill* fill);
