#pragma once
// A solid outline (template 25, "轮廓属性"): the thickness, chosen from "无轮廓，以
// 填充演员代替" and 1 to 15 (index × 20 twentieths of a pixel), written on OK; the colour,
// written at once by its button (Cancel keeps it). A stored width outside the list shows
// no thickness, and OK keeps it. The line belongs to the opener.

#include "dialogs/PropertyDialog.h"

class SolidLine;

class OutlinePropertiesDialog : public PropertyDialog {
public:
    OutlinePropertiesDialog(TWindow* parent, SolidLine* line, TModule* module = nullptr);

    void SetupWindow() override;
    void CmOk() override;

    bool colourChanged() const { return colourChanged_; }

private:
    void chooseColour();

    SolidLine* line_;
    TListBox* thickness_;
    bool colourChanged_ = false;

    DECLARE_RESPONSE_TABLE(OutlinePropertiesDialog);
};

// The stage's entry, answering as editLinearGradientFill does.
int editOutline(TWindow* parent, SolidLine* line);
