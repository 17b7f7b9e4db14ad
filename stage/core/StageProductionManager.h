#pragma once
// The production manager of a program with a stage: it owns the stage's slate core,
// holds the program-wide node-edit mode of free-form shapes, and the scene commands that
// the stage's owner answers (here empty).

#include "model/manager/ProductionManager.h"

#include <memory>

class DesignManagerSlate;
class SceneManager;
class StageSlateCore;

class StageProductionManager : public ProductionManager {
public:
    // Takes the core given, or makes its own.
    explicit StageProductionManager(StageSlateCore* core = nullptr);
    // The core goes first, then the scene manager's slate, then the manager itself.
    ~StageProductionManager() override;

    virtual bool isNodeEditMode();
    // A change repaints the stage: shapes under edit are drawn by their node handles.
    virtual void setNodeEditMode(bool on);
    // The scene manager pane's scene properties and its deletion of the selected scene;
    // nothing without the pane.
    virtual void editCurrentScene();
    virtual void deleteCurrentScene();

    StageSlateCore* getStageCore() const { return stageCore_; }
    // The scene manager's list of scenes and layers, made with the manager.
    DesignManagerSlate* getDesignManagerSlate() const { return designManagerSlate_.get(); }
    // The scene manager pane registers itself, and goes with null.
    void setSceneManager(SceneManager* pane) { sceneManager_ = pane; }
    SceneManager* getSceneManager() const { return sceneManager_; }
    // A core that goes away tells its manager.
    void forgetStageCore(StageSlateCore* core);

private:
    bool nodeEditMode_ = false;
    StageSlateCore* stageCore_ = nullptr; // owned; deleted by the destructor
    std::unique_ptr<DesignManagerSlate> designManagerSlate_;
    SceneManager* sceneManager_ = nullptr; // not owned; registered by the pane
};
