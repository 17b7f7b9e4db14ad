#pragma once
// The configuration of a colour animation: the script configuration dialog with a target
// colour (a swatch and the "颜色" button that opens the colour chooser) in place of the
// value bar. OK also stores the colour.

#include "sequencer/dialogs/ScriptConfigurationDialog.h"

#include "platform/gdi/Gdi.h"

class ColourAnimation;

class ColorScriptDialog : public ScriptConfigurationDialog {
public:
    ColorScriptDialog(TWindow* parent, ColourAnimation* script);

    void setupValueControls() override;
    bool applyValues() override;

    void chooseColour();
    TResult EvDrawItem(WPARAM control, LPARAM item);
    COLORREF colour() const { return colour_; }

private:
    ColourAnimation* colourScript_;
    COLORREF colour_;

    DECLARE_RESPONSE_TABLE(ColorScriptDialog);
};
