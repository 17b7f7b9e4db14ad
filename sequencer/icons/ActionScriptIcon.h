#pragma once
// The icon of an instantaneous action: a 16 x 16 mark at the action's start, 2 pixels
// below the row's top. For now a plain mark, and no editor beyond the target check.

#include "sequencer/icons/ScriptIcon.h"

class ActionScriptIcon : public ScriptIcon {
public:
    static constexpr int MarkSize = 16;

    ActionScriptIcon(KrSlateCore* core, Script* script, int top);
    explicit ActionScriptIcon(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::ActionScriptIcon; }
    int buildContextMenu(HMENU menu) override;
    void draw(TDC& dc, const RECT* update, int flag) override;
    // Selectable, movable and with a menu, but without resize handles.
    UINT getCapabilities() override;
    void updateBoundsFromTimes() override;
    // After a change the mark keeps its size at the new start.
    void update(UpdateData* data) override;
    bool edit(TWindow* parent, bool quiet) override;
};
