/*
 * Keeps a single mode flag, off at first, and gives the scene commands empty bodies that a
 * subclass can override.
 */
#include "stage/StageProductionManager.h"

StageProductionManager::StageProductionManager() = default;
StageProductionManager::~StageProductionManager() = default;

bool StageProductionManager::isNodeEditMode() { return nodeEditMode_; }
void StageProductionManager::setNodeEditMode(bool on) { nodeEditMode_ = on; }
void StageProductionManager::editCurrentScene() {}
void StageProductionManager::deleteCurrentScene() {}
