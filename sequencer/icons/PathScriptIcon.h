#pragma once
// The bar of a path (or waypoint) script: the default bar labelled with the waypoint's
// number. Its editor is the path dialog.

#include "sequencer/icons/TargetedScriptIcon.h"

class PathScriptIcon : public TargetedScriptIcon {
public:
    PathScriptIcon(KrSlateCore* core, Script* script, int top);
    explicit PathScriptIcon(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::PathScriptIcon; }
    // The waypoint number, 1-based.
    void drawValueLabel(TDC& dc) override;
};
