#pragma once
// The stage icon of an ellipse, arc or pie: the start and sweep angles on its menu and
// double click, the figure at the current time in the anti-aliased pass (from angle 0
// counter-clockwise; the stage's rotation by the orientation places its start), and a
// list preview of the whole ellipse.

#include "stage/icons/OutlinedActorIcon.h"

class EllipseActor;

namespace ActorCommands {
constexpr int Angles = 23007;
} // namespace ActorCommands

class EllipseActorIcon : public OutlinedActorIcon {
public:
    EllipseActorIcon(StageSlateCore* slate, EllipseActor* actor);
    explicit EllipseActorIcon(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::EllipseActorIcon; }
    ~EllipseActorIcon() override;
    int buildContextMenu(HMENU menu) override;
    int onDoubleClick(KrSlateCore* core) override;
    // 23007 asks the angles (again after a value outside 0-360); the actor announces
    // after every result but 2 and -1.
    int onCommand(KrSlateCore* core, int command) override;
    void drawContents(Gdiplus::Graphics& graphics, int flag, int value) override;
    bool getContentsCover(RECT& cover) override;
    void drawPreview(TDC& dc, const RECT& rect) override;
    std::string getClassName() override { return "EllipseActorIcon"; }
};
