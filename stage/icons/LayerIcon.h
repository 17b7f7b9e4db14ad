#pragma once
// The top-level icon of one layer of the scene: a plane of 32000 x 32000 pixels holding
// the icons of the layer's actors, which are selected one by one. It has no menu, is
// never moved or hit itself, and its sort key gives the layers' order on the stage.

#include "stage/icons/ContainerActorIcon.h"

class Layer;

class LayerIcon : public ContainerActorIcon {
public:
    LayerIcon(StageSlateCore* slate, Layer* layer);
    explicit LayerIcon(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::LayerIcon; }
    ~LayerIcon() override;
    int buildContextMenu(HMENU) override { return 0; }
    // The union of the children's bounds; (0, 0, 0, 0) without children.
    void getBounds(RECT& rect) override;
    // The index in the scene; a common layer without parent: 0 background, 2 foreground.
    int getSortKey() override;
    // The children only, whatever the update area.
    void draw(TDC& dc, const RECT* update, int flag) override;
    // Selectable (the stage's default selection), but never moved, resized, hit or
    // double-clicked.
    UINT getCapabilities() override;
    bool fitsChildren() override { return false; }
    bool childrenSelectable() override { return true; }
    // The layer's actors follow it.
    void setSelectable(bool selectable) override { IconGroup::setSelectable(selectable); }
    void drawPreview(TDC& dc, const RECT& rect) override;
    // Only the children are hit.
    Icon* hitTest(const POINT& point) override;
    // The plane has no frame to show.
    void drawSelection(TDC&) override {}
    std::string getClassName() override { return "LayerIcon"; }
};
