#pragma once
// The bar of one phase of a text effect (arrival, view phase, departure; three linked
// scripts): labelled with the phase's description, with the west-east sizing cursor over
// it. Moving a phase moves the whole effect (never before 0); dragging an edge takes the
// time from, or gives it to, the neighbouring phase. The arrival and departure offer the
// stage's effect menu of their phase; the view phase has none: its menu says why.

#include "sequencer/icons/TargetedScriptIcon.h"

class EffectScriptIcon : public TargetedScriptIcon {
public:
    static constexpr std::int32_t ViewPhase = 1;

    EffectScriptIcon(KrSlateCore* core, Script* script, int top);
    explicit EffectScriptIcon(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::EffectScriptIcon; }
    // The view phase: a box and no menu (0); the other phases: the effect menu of the
    // phase for the script's text-effect actor.
    int buildContextMenu(HMENU menu) override;
    // The chosen effect item, carried out for the phase (the bar may be gone afterwards).
    int onMenuCommand(KrSlateCore* core, KrMenu* menu) override;
    void setCursorForHandle(const POINT& point) override;
    void allowedRange(RECT& out) override;
    void applyGeometry(TDC& dc, int dx, int dy) override;
    void drawValueLabel(TDC& dc) override;
};
