#pragma once
// The stage icon of a free-form shape or open path: at the current time in the
// anti-aliased pass as a path of Bézier curves (shadow, fill, outline), left out while
// its node handle edits it (unless the scene plays: the handle then draws it), and a
// list preview that joins the points with straight lines. Its start point is a
// NodeEditIcon; its menu is the outlined shapes' one.

#include "stage/icons/OutlinedActorIcon.h"

class NodeShapeActor;

class NodeShapeActorIcon : public OutlinedActorIcon {
public:
    NodeShapeActorIcon(StageSlateCore* slate, NodeShapeActor* actor);
    explicit NodeShapeActorIcon(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::NodeShapeActorIcon; }
    ~NodeShapeActorIcon() override;
    // 23001 belongs to the node handle's menu: 2 at once. The actor announces after
    // every other result but 2 and -1.
    int onCommand(KrSlateCore* core, int command) override;
    void drawContents(Gdiplus::Graphics& graphics, int flag, int value) override;
    bool getContentsCover(RECT& cover) override;
    // Fits the actor's points to the rectangle (the next stage paint fits them back).
    void drawPreview(TDC& dc, const RECT& rect) override;
    std::string getClassName() override { return "NodeShapeActorIcon"; }

    // Whether the node handle shows the shape instead: node-edit mode, the handle
    // selected, the scene not playing, the shape directly in a layer.
    bool isUnderEdit();
};
