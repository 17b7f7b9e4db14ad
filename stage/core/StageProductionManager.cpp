/*
 * Pairs a manager with the stage core it owns. The constructor points the core back at the
 * manager, and a core destroyed elsewhere clears the manager's pointer through forgetStageCore, so
 * the destructor does not delete it again.
 */
#include "stage/core/StageProductionManager.h"

#include "stage/core/StageSlateCore.h"
#include "stage/manager/DesignManagerSlate.h"
#include "stage/manager/SceneManager.h"

#include <utility>

StageProductionManager::StageProductionManager(StageSlateCore* core)
    : stageCore_(core ? core : new StageSlateCore())
{
    stageCore_->setProductionManager(this);
    designManagerSlate_ = std::make_unique<DesignManagerSlate>(this);
}

StageProductionManager::~StageProductionManager()
{
    // The member is already null when the core's destructor runs, so its call to forgetStageCore
    // matches nothing.
    delete std::exchange(stageCore_, nullptr);
    designManagerSlate_.reset();
}

bool StageProductionManager::isNodeEditMode() { return nodeEditMode_; }
void StageProductionManager::setNodeEditMode(bool on)
{
    // The shapes under edit change hands between their icons and their node handles.
    if (std::exchange(nodeEditMode_, on) != on && stageCore_)
        stageCore_->refresh();
}
void StageProductionManager::editCurrentScene()
{
    if (sceneManager_)
        sceneManager_->editScene();
}

void StageProductionManager::deleteCurrentScene()
{
    if (sceneManager_)
        sceneManager_->deleteScene();
}

void StageProductionManager::forgetStageCore(StageSlateCore* core)
{
    if (stageCore_ == core)
        stageCore_ = nullptr;
}
