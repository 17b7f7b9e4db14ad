#pragma once
// The production manager of a program with a stage: it owns the stage's slate core,
// holds the program-wide node-edit mode of free-form shapes, and the scene commands that
// the stage's owner answers (here empty).

#include "model/manager/ProductionManager.h"

#include <memory>

class KrSlateCore;
class StageSlateCore;

class StageProductionManager : public ProductionManager {
public:
    // Takes the core given, or makes its own.
    explicit StageProductionManager(StageSlateCore* core = nullptr);
    // The core goes first, then the scene manager's slate, then the manager itself.
    ~StageProductionManager() override;

    virtual bool isNodeEditMode();
    virtual void setNodeEditMode(bool on);
    // The current scene's properties and its deletion; nothing here.
    virtual void editCurrentScene();
    virtual void deleteCurrentScene();

    StageSlateCore* getStageCore() const { return stageCore_; }
    // The scene manager's slate; none until that pane exists.
    KrSlateCore* getDesignManagerSlate() const { return designManagerSlate_.get(); }
    // A core that goes away tells its manager.
    void forgetStageCore(StageSlateCore* core);

private:
    bool nodeEditMode_ = false;
    StageSlateCore* stageCore_ = nullptr; // owned; deleted by the destructor
    std::unique_ptr<KrSlateCore> designManagerSlate_;
};
