/*
 * Keeps the open production together with what the stage shows of it, and recomputes the stage
 * when either changes. A new production, scene, event or seek ends in stepStage, which resets the
 * scene, collects its scripts and advances them to the current time; forward playback skips that
 * and only advances. Viewing is not editing, so these paths save the modified flag first and put
 * it back last. Replacing a production follows a fixed order: history dropped, stage emptied,
 * observers told, old design destroyed, new one attached.
 */
#include "model/manager/ProductionManager.h"

#include "framework/observers/Modified.h"
#include "framework/undo/ChangeManager.h"
#include "model/manager/MarkerShapes.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "model/tree/DesignUpdates.h"
#include "model/visitors/LocatingVisitor.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

namespace {
ProductionManager* theInstance = nullptr;
}

ProductionManager::ProductionManager()
    : markerShapes_(std::make_unique<MarkerShapes>())
{
    // The studio keeps one manager. Another one made meanwhile takes neither the
    // instance nor the open design's modified flag.
    if (theInstance)
        return;
    theInstance = this;
    setModified(false);
}

ProductionManager::~ProductionManager()
{
    // The production pointer is cleared before destroy runs, so code that asks this manager for
    // its production during the teardown gets none instead of one half gone.
    markerShapes_.reset();
    if (Production* production = production_) {
        production_ = nullptr;
        production->destroy();
    }
    // A second manager was never the instance, so its end must not clear the pointer to the first.
    if (theInstance == this)
        theInstance = nullptr;
}

ProductionManager* ProductionManager::instance() { return theInstance; }

bool ProductionManager::queryClose() { return true; }

bool ProductionManager::checkDesign()
{
    if (!production_)
        return true;
    UntargetedActionCheck check;
    production_->accept(check);
    if (check.nothingFound())
        return true;
    MessageBox(nullptr, check.report(), gbText(u8"设计在继续进行之前需要修改"), MB_TOPMOST | MB_TASKMODAL | MB_ICONERROR);
    return false;
}

void ProductionManager::setStageSize(std::int16_t width, std::int16_t height)
{
    if (production_)
        production_->setStageSize(width, height);
}

void ProductionManager::getStageSize(std::int16_t& width, std::int16_t& height)
{
    // Without a production both arguments keep the caller's values, so they need to be set
    // beforehand.
    if (production_)
        production_->getStageSize(width, height);
}

Scene* ProductionManager::getStage() { return static_cast<Scene*>(stageScene_.getSubject()); }

void ProductionManager::attachStage(Scene* scene, CompositeActor* layer)
{
    const bool wasModified = setStage(scene, layer);
    // The scene, layer and target are already switched here, so an observer that asks the manager
    // back sees the new state.
    StageAttachedUpdate update(scene);
    notify(&update);
    // After the announcement, so that attaching the stage never counts as an edit.
    restoreModified(scene, wasModified, layer);
}

bool ProductionManager::setStage(Scene* scene, CompositeActor* layer)
{
    const bool wasModified = isModified();
    stageScene_.setSubject(scene);
    // A null layer means the scene's main layer; with a null scene as well, no layer is current.
    if (!layer && scene)
        layer = scene->getMainLayer();
    setCurrentLayer(layer);
    // A target chosen in the previous scene would be wrong in this one. Cleared, it lets
    // getTargetContainer fall back to the new stage scene.
    setTargetContainer(nullptr);
    stepStage();
    return wasModified;
}

void ProductionManager::restoreModified(Scene*, bool flag, CompositeActor*) { setModified(flag); }

CompositeActor* ProductionManager::getCurrentLayer()
{
    // The observed layer may have gone away since it was chosen. The main layer then takes its
    // place and is remembered for the next call.
    if (!currentLayer_.getSubject()) {
        if (Scene* scene = getStage())
            currentLayer_.setSubject(scene->getMainLayer());
    }
    return static_cast<CompositeActor*>(currentLayer_.getSubject());
}

void ProductionManager::setCurrentLayer(CompositeActor* layer) { currentLayer_.setSubject(layer); }
void ProductionManager::stageRefreshHook() {}
void ProductionManager::performAction(ActionScript*) {}
void* ProductionManager::getPointer() { return pointer_; }
void ProductionManager::setPointer(void* pointer) { pointer_ = pointer; }
std::int32_t ProductionManager::getCurrentTime() { return currentTime_; }

void ProductionManager::setCurrentTime(std::int32_t milliseconds)
{
    restoreModified(milliseconds, applyCurrentTime(milliseconds));
}

bool ProductionManager::applyCurrentTime(std::int32_t milliseconds)
{
    const bool wasModified = isModified();
    std::int32_t time = milliseconds < 0 ? 0 : milliseconds;
    Scene* scene = getStage();
    // The time is held between 0 and the scene's duration, or 10000 without a scene. With a
    // duration of 8000, a request for 9500 gives 8000 and one for -20 gives 0.
    const std::int32_t limit = scene ? scene->getDuration(true) : 10000;
    if (time > limit)
        time = limit;
    // Playback moves forward through the scripts that run; any other move is a seek.
    const bool forward = playing_ && time >= currentTime_;
    // Stored only after the comparison above, which needs the old time, and before stepStage,
    // which reads the new one. While playing, 400 to 440 just advances, but 400 to 300 resets the
    // scripts and runs them up to 300.
    currentTime_ = time;
    if (forward) {
        if (scene)
            scene->advanceTo(time);
    } else {
        stepStage();
    }
    return wasModified;
}

void ProductionManager::restoreModified(std::int32_t, bool flag) { setModified(flag); }

void ProductionManager::setTriggerEvent(std::int32_t code)
{
    triggerEvent_ = code;
    refreshStage();
}

std::int32_t ProductionManager::getTriggerEvent() { return triggerEvent_; }

DesignElement* ProductionManager::getTargetContainer()
{
    if (Subject* target = targetContainer_.getSubject())
        return static_cast<DesignElement*>(target);
    return getStage();
}

void ProductionManager::setTargetContainer(DesignElement* element)
{
    // Choosing a target changes nothing in the design.
    ModifiedFlagKeeper keep;
    targetContainer_.setSubject(element);
    TargetContainerUpdate update(element);
    notify(&update);
}

void ProductionManager::applyViewSettings(Scene* scene)
{
    if (!scene)
        return;
    // The order matters: scripts return to their start, then those for the event are collected,
    // and only then does time move them. The event code is narrowed to its low byte.
    scene->resetScripts();
    scene->collectActiveScripts(std::uint8_t(triggerEvent_));
    scene->advanceTo(currentTime_);
}

Production* ProductionManager::getProduction() { return production_; }

void ProductionManager::replaceProduction(Production* production)
{
    std::int16_t width = 0;
    std::int16_t height = 0;
    // The inner call runs first and answers the flag from before the replacement, which the outer
    // one puts back. The size stays 0 by 0 when there is no new production.
    afterProductionSet(production, setProduction(production, width, height));
}

bool ProductionManager::setProduction(Production* production, std::int16_t& width, std::int16_t& height)
{
    const bool wasModified = isModified();
    // The history belongs to the design being replaced. Productions made and dropped
    // elsewhere (a refused open) leave it alone.
    ChangeManager::discardHistory();
    // The old design is still whole while the stage lets go of it and observers hear of its end;
    // it is destroyed after that. The production passed in must not be the one already held, since
    // that one is destroyed here.
    if (production_) {
        attachStage(nullptr, nullptr);
        ProductionReplacedUpdate gone(nullptr);
        notify(&gone);
        Production* old = production_;
        production_ = nullptr;
        old->destroy();
    }
    production_ = production;
    // Observers hear of an empty stage before the first scene arrives. With a null production or
    // one without scenes, the stage stays empty.
    attachStage(nullptr, nullptr);
    if (production) {
        production->getStageSize(width, height);
        if (Scene* first = production->sceneAt(0))
            attachStage(first, nullptr);
        ProductionReplacedUpdate replaced(production);
        notify(&replaced);
    }
    return wasModified;
}

void ProductionManager::afterProductionSet(Production*, bool flag)
{
    if (production_)
        production_->resetScripts();
    // Comes last, so that resetting the scripts cannot leave the design marked as modified.
    setModified(flag);
}

void ProductionManager::setFilePath(const std::string& path) { filePath_ = path; }
std::string ProductionManager::getFilePath() { return filePath_; }

Production* ProductionManager::newProduction()
{
    auto production = std::make_unique<Production>();
    auto scene = std::make_unique<Scene>(production.get());
    scene->setName(gbText(u8"布景 1"));
    production->insertScene(scene.release(), -1);
    // This clears the flag before the caller installs the production. replaceProduction reads the
    // flag at entry and restores it, so the new design starts unmodified.
    setModified(false);
    return production.release();
}

void ProductionManager::setWaypointOutlineMode(std::int32_t mode) { waypointOutlineMode_ = mode; }

int ProductionManager::waypointOutlineHidden()
{
    // Mode 2 hides the outlines only during playback, mode 1 hides them throughout, and other
    // modes show them.
    if (waypointOutlineMode_ == 2)
        return playing_ ? 1 : 0;
    return waypointOutlineMode_ == 1 ? 1 : 0;
}

void ProductionManager::setPlaying(bool playing)
{
    playing_ = playing;
    // Starting to play rebuilds the stage at the current time, and later forward moves advance
    // from there. Stopping leaves the stage as it is.
    if (playing)
        refreshStage();
}

bool ProductionManager::isPlaying() { return playing_; }

void ProductionManager::refreshStage()
{
    stageRefreshHook();
    stepStage();
}

void ProductionManager::stepStage()
{
    // A held request is only noted, however many arrive. A request made from within a running step
    // is dropped instead, as it would otherwise recurse.
    if (stepHolds_ > 0) {
        stepPending_ = true;
        return;
    }
    Scene* scene = getStage();
    if (!scene || stepping_)
        return;
    stepping_ = true;
    ModifiedFlagKeeper keep;
    applyViewSettings(scene);
    stepping_ = false;
}

void ProductionManager::holdStageStep(bool hold)
{
    if (hold) {
        ++stepHolds_;
        return;
    }
    // With two holds open and five steps requested, the first close does nothing and the second
    // steps once. A close without an open hold is ignored.
    if (stepHolds_ == 0 || --stepHolds_ > 0 || !stepPending_)
        return;
    // Cleared before the step, so that a request noted later belongs to a new hold.
    stepPending_ = false;
    stepStage();
}

StageStepHold::StageStepHold()
    : manager_(ProductionManager::instance())
{
    if (manager_)
        manager_->holdStageStep(true);
}

StageStepHold::~StageStepHold()
{
    // The manager may have gone during the scope. Comparing it with the instance avoids a call
    // through a dangling pointer.
    if (manager_ && manager_ == ProductionManager::instance())
        manager_->holdStageStep(false);
}

void ProductionManager::removeScene(Scene* scene)
{
    if (!production_ || !scene)
        return;
    // The stage never shows a scene that is gone.
    if (scene == getStage())
        attachStage(nullptr, nullptr);
    // The production is asked to remove the scene only after the stage has dropped it, while the
    // scene still exists for the observers of that change.
    production_->removeScene(scene);
}

int ProductionManager::chooseColour(TWindow*, std::uint32_t&) { return IDCANCEL; }
void ProductionManager::createLink(Actor*, bool) {}
void ProductionManager::editLink(Actor*) {}
void ProductionManager::removeLink(Actor*) {}
void ProductionManager::showPresentationManager() {}
void ProductionManager::showStatusText(const std::string&) {}
int ProductionManager::editImageDetails(TWindow*, ImageActor*, int) { return IDCANCEL; }
int ProductionManager::newImageCycler(TWindow*, ImageCycleActor*) { return IDCANCEL; }
int ProductionManager::imageCycleQuery() { return 0; }
std::int16_t ProductionManager::minimumReadableVersion() { return 0; }
