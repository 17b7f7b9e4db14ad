#pragma once
// The row of a scene: icon 28001, a shaded band along its bottom edge, dragged onto
// another scene row to reorder the scenes, and the scene menu (context "布景状态"):
// properties, the common background and foreground layers, deletion. Every command
// rebuilds the list, this row too, and answers -1.

#include "stage/manager/DesignElementStateIcon.h"

class KrMenu;
class Scene;

class SceneStateIcon : public DesignElementStateIcon {
public:
    SceneStateIcon(KrSlateCore* core, Scene* scene, int depth, int top, int width);
    // The layer rows under it forget it.
    ~SceneStateIcon() override;

    int prepareContextMenu(KrMenu* menu) override;
    int onMenuCommand(KrSlateCore* core, KrMenu* menu) override;
    // The band, then the row.
    void draw(TDC& dc, const RECT* update, int flag) override;
    UINT getCapabilities() override;
    std::string getClassName() override { return "SceneStateIcon"; }

    // The scene shown, none once it went away.
    Scene* scene() const;
};
