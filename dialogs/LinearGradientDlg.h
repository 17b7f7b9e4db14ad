#pragma once
// A linear gradient fill (template 28, "直线倾斜度"): the two stops and the angle
// 0..360, which OK writes.

#include "dialogs/GradientDialog.h"

class LinearGradientFill;

class LinearGradientDlg : public GradientDialog {
public:
    LinearGradientDlg(TWindow* parent, LinearGradientFill* fill, TModule* module = nullptr);

    void SetupWindow() override;
    bool CanClose() override;

private:
    LinearGradientFill* linear_;
};

// The stage's entry: IDOK after OK, and after Cancel when a stop's colour was changed at
// once (so the opener announces the shape either way); IDCANCEL when nothing changed.
int editLinearGradientFill(TWindow* parent, LinearGradientFill* fill);
