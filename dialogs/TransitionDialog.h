#pragma once
// A scene's transition (template 13, "过渡"): its kind, speed and colour. OK writes the
// three (a list without a choice keeps its value) without announcing; the scene dialog
// that opens it announces on its own OK.

#include "dialogs/PropertyDialog.h"
#include "framework/observers/ObserverRef.h"

class Scene;

class TransitionDialog : public PropertyDialog {
public:
    TransitionDialog(TWindow* parent, Scene* scene);

    void SetupWindow() override;
    bool CanClose() override;

private:
    void chooseColour();

    TComboBox* kind_;
    TComboBox* speed_;
    ObserverRef scene_;

    DECLARE_RESPONSE_TABLE(TransitionDialog);
};
