#include "stage/core/StageProductionManager.h"

#include "stage/core/StageSlateCore.h"

#include <utility>

StageProductionManager::StageProductionManager(StageSlateCore* core)
    : stageCore_(core ? core : new StageSlateCore())
{
    stageCore_->setProductionManager(this);
}

StageProductionManager::~StageProductionManager()
{
    delete std::exchange(stageCore_, nullptr);
    designManagerSlate_.reset();
}

bool StageProductionManager::isNodeEditMode() { return nodeEditMode_; }
void StageProductionManager::setNodeEditMode(bool on) { nodeEditMode_ = on; }
void StageProductionManager::editCurrentScene() {}
void StageProductionManager::deleteCurrentScene() {}

void StageProductionManager::forgetStageCore(StageSlateCore* core)
{
    if (stageCore_ == core)
        stageCore_ = nullptr;
}
