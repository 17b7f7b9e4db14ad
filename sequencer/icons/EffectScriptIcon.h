#pragma once
// The bar of one phase of a text effect (arrival, view phase, departure; three linked
// scripts): labelled with the phase's description, with the west-east sizing cursor over
// it. Moving a phase moves the whole effect (never before 0); dragging an edge takes the
// time from, or gives it to, the neighbouring phase. The view phase has no effect menu:
// its menu says why.

#include "sequencer/icons/TargetedScriptIcon.h"

class EffectScriptIcon : public TargetedScriptIcon {
public:
    static constexpr std::int32_t ViewPhase = 1;

    EffectScriptIcon(KrSlateCore* core, Script* script, int top);
    explicit EffectScriptIcon(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::EffectScriptIcon; }
    // The view phase: a box and no menu (0); the other phases: the bar's menu.
    int buildContextMenu(HMENU menu) override;
    void setCursorForHandle(const POINT& point) override;
    void allowedRange(RECT& out) override;
    void applyGeometry(TDC& dc, int dx, int dy) override;
    void drawValueLabel(TDC& dc) override;
};
