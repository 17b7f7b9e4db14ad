#pragma once
// The stage icon of a rectangle (and of the horizontal and vertical lines): the rounded
// corners dialog on its menu and double click, the rectangle at the current time in the
// anti-aliased pass (square-cornered on the stage), and a list preview with its corners.

#include "stage/icons/OutlinedActorIcon.h"

class RectangleActor;

namespace ActorCommands {
constexpr int RoundCorners = 23001;
} // namespace ActorCommands

class RectangleActorIcon : public OutlinedActorIcon {
public:
    RectangleActorIcon(StageSlateCore* slate, RectangleActor* actor);
    explicit RectangleActorIcon(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::RectangleActorIcon; }
    ~RectangleActorIcon() override;
    int buildContextMenu(HMENU menu) override;
    int onDoubleClick(KrSlateCore* core) override;
    // The actor announces after every result but 2 and -1.
    int onCommand(KrSlateCore* core, int command) override;
    void drawContents(Gdiplus::Graphics& graphics, int flag, int value) override;
    bool getContentsCover(RECT& cover) override;
    void drawPreview(TDC& dc, const RECT& rect) override;
    std::string getClassName() override { return "RectangleActorIcon"; }

    // 0 after OK (the actor announced), 2 after Cancel.
    virtual int runRoundCornerDialog(KrSlateCore* core);
};
