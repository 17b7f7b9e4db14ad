/*
 * Opens a design file and puts its scenes on a stage core that the constructor creates and hands
 * to the base class. Staging a scene stops play first, attaches the scene at time 0, sets the
 * scene-start event and only then starts play again.
 */
#include "converter/ConverterProductionManager.h"

#include "converter/MovieStageCore.h"
#include "framework/streams/StreamKinds.h"
#include "model/scripts/ScriptTable.h"
#include "model/tree/Scene.h"

ConverterProductionManager::ConverterProductionManager()
    : StageProductionManager(new MovieStageCore())
    , core_(static_cast<MovieStageCore*>(getStageCore()))
{
    // What the simulator shows: no waypoint outlines, no grid.
    setWaypointOutlineMode(1);
    core_->setGridVisible(false);
}

bool ConverterProductionManager::openDesign(const std::string& path)
{
    if (!openFullPath(path, DesignMagic, true))
        return false;
    setFilePath(path);
    return true;
}

void ConverterProductionManager::attachStage(Scene* scene, CompositeActor* layer)
{
    // The modified state from before the attach goes to restoreModified once the core is rebuilt,
    // so the two calls must stay paired around it.
    const bool wasModified = setStage(scene, layer);
    if (StageSlateCore* core = getStageCore())
        core->rebuildFromCurrentScene();
    restoreModified(scene, wasModified, layer);
}

void ConverterProductionManager::stageScene(Scene* scene)
{
    setPlaying(false);
    setCurrentTime(0);
    attachStage(scene, nullptr);
    ProductionManager::setTriggerEvent(TriggerEvents::SceneStart);
    setPlaying(true);
    // The time is set again because play has been switched on since the first reset.
    setCurrentTime(0);
}
