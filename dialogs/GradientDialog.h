#pragma once
// What the two gradient dialogs share: the colour and opacity of the start and end
// stops. The colour buttons write a stop's colour at once (Cancel keeps it); OK writes
// the opacities, shown as 0..255. The fill belongs to the opener.

#include "dialogs/PropertyDialog.h"

class GradientFill;
class GradientStop;

class GradientDialog : public PropertyDialog {
public:
    GradientDialog(TWindow* parent, GradientFill* fill, int resourceId, TModule* module = nullptr);

    void SetupWindow() override;
    bool CanClose() override;

    // Whether a colour button changed a stop's colour.
    bool colourChanged() const { return colourChanged_; }

    // The opacity as the dialog shows it: opacity × 255 rounded, halves up.
    static int shownOpacity(float opacity);
    static float storedOpacity(int shown);

protected:
    // The edit's value as the close check reads it (at most 3 characters).
    int editValue(int id) const;
    GradientFill* fill() const { return fill_; }

private:
    void chooseStartColour();
    void chooseEndColour();
    void chooseStopColour(int index, int swatchId);

    TEdit* startOpacity_;
    TEdit* endOpacity_;
    GradientFill* fill_;
    bool colourChanged_ = false;

    DECLARE_RESPONSE_TABLE(GradientDialog);
};
