#pragma once
// The production manager of a program with a stage: it holds the program-wide
// node-edit mode of free-form shapes, and the scene commands that the stage's owner
// answers (here empty).

#include "model/manager/ProductionManager.h"

class StageProductionManager : public ProductionManager {
public:
    StageProductionManager();
    ~StageProductionManager() override;

    virtual bool isNodeEditMode();
    virtual void setNodeEditMode(bool on);
    // The current scene's properties and its deletion; nothing here.
    virtual void editCurrentScene();
    virtual void deleteCurrentScene();

private:
    bool nodeEditMode_ = false;
};
