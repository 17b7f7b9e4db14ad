#pragma once
// The bar of a colour animation: no label; the bar shows the colour changing along its
// length, from the colour the chain starts with (the previous linked animation's target,
// or the shape's own colour) to the target colour, 12 pixels in from each end and 5 from
// top and bottom. Its editor is the colour dialog.

#include "sequencer/icons/TargetedScriptIcon.h"

class ColourScriptIcon : public TargetedScriptIcon {
public:
    // Bars narrower than this show no ramp.
    static constexpr int ShortestRamp = 24;

    ColourScriptIcon(KrSlateCore* core, Script* script, int top);
    explicit ColourScriptIcon(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::ColourScriptIcon; }
    void drawValueLabel(TDC& dc) override;
    void fillBackground(TDC& dc) override;
};
