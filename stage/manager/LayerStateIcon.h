#pragma once
// The row of a layer, under the row of its scene: icon 28000, and the layer menu
// (context "层状态"). A scene's own layers (depth 1) add layers and, when common, are
// taken out of the scene; nested layers (depth above 1) are renamed, deleted and dragged
// onto their siblings to reorder them. Every layer takes a paste of the stage clipboard.

#include "stage/manager/DesignElementStateIcon.h"

class KrMenu;
class Layer;
class SceneStateIcon;

class LayerStateIcon : public DesignElementStateIcon {
public:
    LayerStateIcon(KrSlateCore* core, SceneStateIcon* sceneRow, Layer* layer, int depth, int top, int width);
    ~LayerStateIcon() override;

    int prepareContextMenu(KrMenu* menu) override;
    int onMenuCommand(KrSlateCore* core, KrMenu* menu) override;
    UINT getCapabilities() override;
    std::string getClassName() override { return "LayerStateIcon"; }

    // Asks the layer's new name (at most 199 bytes; a longer one starts cut between
    // characters): 1 after OK, 2 after Cancel, which keeps the name.
    virtual int editName(Layer* layer);

    Layer* layer() const;
    SceneStateIcon* sceneRow() const { return sceneRow_; }
    void forgetSceneRow() { sceneRow_ = nullptr; }

private:
    SceneStateIcon* sceneRow_; // not owned; cleared when that row goes
};
