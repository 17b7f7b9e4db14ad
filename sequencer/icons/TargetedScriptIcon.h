#pragma once
// The default bar of a timed script: a grey body (white while selected) with a blended
// shadow, a chevron at each end, the animation's target value as a label and a raised
// frame. It moves and resizes horizontally only, by its edges even when not selected.

#include "sequencer/icons/ScriptIcon.h"

#include <string>

class TargetedScriptIcon : public ScriptIcon {
public:
    TargetedScriptIcon(KrSlateCore* core, Script* script, int top);
    explicit TargetedScriptIcon(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::TargetedScriptIcon; }
    int buildContextMenu(HMENU menu) override;
    void draw(TDC& dc, const RECT* update, int flag) override;
    UINT getCapabilities() override;
    // The script's times, at least 2 pixels wide; then the timeline repaints.
    void updateBoundsFromTimes() override;
    // After the target check, the configuration dialog of the animation (its colour or
    // path form for those kinds); true when it was confirmed. Other scripts (a text
    // effect's phases) have none: unless quiet, a box says what the script is.
    bool edit(TWindow* parent, bool quiet) override;

    virtual void drawValueLabel(TDC& dc);
    virtual void fillBackground(TDC& dc);

    // The target value of a brightness, shadow, jitter, font-height, rotation or
    // sweep-angle animation as the bar shows it (GB2312); empty for other scripts.
    std::string valueLabel();

protected:
    // A label centred in the bar, in the bars' small font.
    void drawLabelText(TDC& dc, const std::string& label);
};
