#pragma once
// The level of every actor seen on the stage: its menu edits the actor's initial
// brightness, jitter and orientation (design values; the stage then shows the actor at
// the current time again), and it gives the grey in which every actor draws its shadow.

#include "stage/icons/ActorIcon.h"

#include "platform/gdi/GdiPlusTypes.h"

namespace ActorCommands {
constexpr int Orientation = 23006;
} // namespace ActorCommands

class VisibleActorIcon : public ActorIcon {
public:
    VisibleActorIcon(StageSlateCore* slate, Actor* actor);
    explicit VisibleActorIcon(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::VisibleActorIcon; }
    // Brightness, jitter and (not for a multi-line text) orientation, then the actor's.
    int buildContextMenu(HMENU menu) override;
    // 23004 to 23006 ask their number and answer 2; others go to the actor icon.
    int onCommand(KrSlateCore* core, int command) override;
    std::string getClassName() override { return "VisibleActorIcon"; }
    // Its children are its handles.
    bool partsDrawAntiAliased() override { return false; }

    // Grey 0x808080 with the icon's effective alpha.
    virtual void shadowColour(Gdiplus::ARGB& colour);
};
