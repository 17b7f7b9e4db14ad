/*
 * Ties the production model to the stage window, the stage core and the sequencer pane. The
 * overrides for time, event, target and production update the model through the base classes and
 * then refresh whichever of those windows exist. Steps that only change the view take the modified
 * flag first and pass it to restoreModified at the end, so that looking at a design does not count
 * as editing it. Links are scripts in an actor's mouse click event, and the link methods make,
 * edit and remove them through the script editor and the script table.
 */
#include "app/StudioProductionManager.h"

#include "app/identity/Signage.h"
#include "app/tavuApp.h"
#include "dialogs/SceneDetailsDlg.h"
#include "platform/owl/FrameWindow.h"
#include "framework/observers/Modified.h"
#include "framework/observers/UpdateData.h"
#include "framework/undo/ChangeManager.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/ScriptTable.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "model/visitors/LocatingVisitor.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "platform/window/WindowApi.h"
#include "sequencer/icons/ScriptIconFactory.h"
#include "stage/core/StageSlateCore.h"
#include "stage/icons/ActorIcon.h"

namespace {

constexpr int soundActorBitmap = 11861;

std::string productName()
{
    Signage* signage = Signage::instance();
    return signage ? signage->productName() : std::string();
}

} // namespace

StudioProductionManager::StudioProductionManager(tavuApp* application)
    : application_(application)
{
    // CC_RGBINIT makes the dialog start from the Color field, which chooseColour fills before each
    // run. CustColors points into this object's own array, so that array must live as long as the
    // dialog data.
    colourData_.Flags = CC_RGBINIT | CC_FULLOPEN;
    colourData_.CustColors = customColours_.data();
}

StudioProductionManager::~StudioProductionManager() = default;

// The result is null without an application or a stage window. Callers also test the handle,
// because a window object can exist before its window has been created.
TWindow* StudioProductionManager::stageWindow() const
{
    return application_ ? application_->getStageWindow() : nullptr;
}

int StudioProductionManager::editScript(TWindow* parent, Script* script, bool quiet)
{
    // The leading :: selects the free function; without it the name would find this member and the
    // call would recurse.
    return ::editScript(parent, script, quiet) ? IDOK : IDCANCEL;
}

bool StudioProductionManager::queryClose()
{
    if (!isModified())
        return true;
    const int answer = MessageBox(nullptr, gbText(u8"在关闭程序之前保存文件吗？"), productName(),
                                  MB_YESNOCANCEL | MB_ICONQUESTION | MB_TASKMODAL | MB_TOPMOST);
    if (answer == IDCANCEL)
        return false;
    if (answer == IDYES) {
        if (application_)
            application_->CmSave();
        // A save may be cancelled or fail, so the modified flag decides: while it is still set,
        // the program stays open.
        return !isModified();
    }
    // After No the flag is cleared, so a second query before exit returns at the first test and
    // does not ask again.
    setModified(false);
    return true;
}

bool StudioProductionManager::checkDesign()
{
    if (!ProductionManager::checkDesign())
        return false;
    Production* production = getProduction();
    if (!production)
        return true;
    // The visitor collects its findings while the production passes it through the tree; its
    // report becomes the message text.
    GroupActionCheck check(true);
    production->accept(check);
    if (check.nothingFound())
        return true;
    MessageBox(nullptr, check.report(), gbText(u8"在保存前设计需要修改"), MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_TOPMOST);
    return false;
}

void StudioProductionManager::attachStage(Scene* scene, CompositeActor* layer)
{
    // The returned value goes to restoreModified as the last step, after the core and the
    // sequencer have been refreshed, so that nothing they announce leaves the design marked.
    const bool wasModified = setStage(scene, layer);
    if (StageSlateCore* core = getStageCore()) {
        // The qualified call skips this class's override, whose pass over the icons and refresh
        // would be wasted just before the rebuild.
        ProductionManager::setTriggerEvent(getTriggerEvent());
        core->rebuildFromCurrentScene();
    }
    if (sequencerWindow_) {
        sequencerWindow_->setEventFilter(TriggerEvents::SceneStart);
        sequencerWindow_->refresh(true, nullptr);
    }
    restoreModified(scene, wasModified, layer);
}

void StudioProductionManager::setCurrentTime(std::int32_t milliseconds)
{
    const bool wasModified = applyCurrentTime(milliseconds);
    // During playback the stage is not invalidated from here. The false argument leaves the
    // background unerased, which avoids flicker.
    if (getStage() && !isPlaying())
        if (TWindow* stage = stageWindow(); stage && stage->GetHandle())
            stage->Invalidate(false);
    if (sequencerWindow_)
        sequencerWindow_->showTime(milliseconds);
    if (DesignElement* target = getTargetContainer(); target && !isPlaying()) {
        std::string description;
        target->description(description);
        showStatusText(description);
    }
    restoreModified(milliseconds, wasModified);
}

void StudioProductionManager::setTriggerEvent(std::int32_t code)
{
    StageProductionManager::setTriggerEvent(code);
    StageSlateCore* core = getStageCore();
    if (!core)
        return;
    // Paths belong to an event: every actor's waypoint handles are made again.
    std::vector<Icon*> pending(core->icons().begin(), core->icons().end());
    // A stack replaces recursion for nested groups. With icons A and G, where G holds B and C, the
    // order is G, C, B, A.
    while (!pending.empty()) {
        Icon* icon = pending.back();
        pending.pop_back();
        if (auto* actorIcon = dynamic_cast<ActorIcon*>(icon)) {
            actorIcon->removeWaypointIcons();
            actorIcon->buildWaypointIcons();
        }
        // This test is separate from the one above because an icon can be both an actor's and a
        // group. The children are read after the rebuild, as it left them.
        if (auto* group = dynamic_cast<IconGroup*>(icon); group && group->children())
            pending.insert(pending.end(), group->children()->begin(), group->children()->end());
    }
    core->refresh();
}

void StudioProductionManager::setTargetContainer(DesignElement* element)
{
    StageProductionManager::setTargetContainer(element);
    if (sequencerWindow_) {
        // The observer gets its new subject before the refresh, so the pane is redrawn for the new
        // target.
        sequencerWindow_->observer().setSubject(element);
        sequencerWindow_->refresh(true, nullptr);
        // With no target the description stays empty, which clears the status text.
        std::string description;
        if (element)
            element->description(description);
        showStatusText(description);
    }
}

void StudioProductionManager::replaceProduction(Production* production)
{
    const bool wasModified = isModified();
    // Another production starts stopped at time 0.
    if (isPlaying()) {
        // Playback is stopped through the sequencer if there is one; the flag is set directly only
        // without it.
        if (sequencerWindow_)
            sequencerWindow_->stop();
        else
            setPlaying(false);
    }
    StageSlateCore* core = getStageCore();
    if (core) {
        RECT small{0, 0, 20, 20};
        core->setPageRect(small, true);
    }
    std::int16_t width = 0;
    std::int16_t height = 0;
    setProduction(production, width, height);
    // The page had shrunk to 20 by 20 before the switch; setProduction supplies the real size. For
    // a null production the small page stays.
    if (core && production) {
        RECT page{0, 0, width, height};
        core->setPageRect(page, true);
    }
    if (sequencerWindow_)
        sequencerWindow_->setEventFilter(TriggerEvents::SceneStart);
    // Time is reset only after the new production is in place, so that time 0 applies to it and
    // not to its predecessor.
    setCurrentTime(0);
    afterProductionSet(production, wasModified);
}

void StudioProductionManager::setWaypointOutlineMode(std::int32_t mode)
{
    StageProductionManager::setWaypointOutlineMode(mode);
    if (StageSlateCore* core = getStageCore())
        core->refresh();
}

void StudioProductionManager::setPlaying(bool playing)
{
    StageProductionManager::setPlaying(playing);
    // The selection is hidden during playback and shown again when it stops.
    if (StageSlateCore* core = getStageCore())
        core->showSelection(!playing);
    if (TWindow* stage = stageWindow(); stage && stage->GetHandle())
        stage->SetFocus();
}

void StudioProductionManager::refreshStage()
{
    StageProductionManager::refreshStage();
    if (TWindow* stage = stageWindow(); stage && stage->GetHandle() && ::GetFocus() != stage->GetHandle())
        stage->SetFocus();
}

void StudioProductionManager::removeScene(Scene* scene)
{
    Production* production = getProduction();
    if (!production || !scene)
        return;
    // A linked scene is never removed in this call, even if the user goes on to edit the link; the
    // removal has to be asked for again.
    if (Script* link = production->findScriptUsing(scene, true, false)) {
        DesignElement* trigger = link->getTriggerActor();
        std::string description;
        if (trigger)
            trigger->description(description);
        // A null trigger fails the cast as well, so it gets the actor wording with an empty
        // description.
        const std::string text = gbText(dynamic_cast<Scene*>(trigger) ? u8"布景：\n\n" : u8"演员：\n\n") + description
            + gbText(u8"\n\n有一个链接到该布景。\n\n当某个布景被一个或多个演员链接时不能被删除。\n\n你希望编辑该链接吗？");
        if (MessageBox(nullptr, text, gbText(u8"布景链接"), MB_YESNO | MB_ICONERROR | MB_TASKMODAL) == IDYES)
            editScript(nullptr, link, false);
        return;
    }
    // The history is emptied first, so no undo step recorded with the scene remains once it has
    // gone.
    ChangeManager::discardHistory();
    StageProductionManager::removeScene(scene);
}

int StudioProductionManager::chooseColour(TWindow* window, std::uint32_t& colour)
{
    colourData_.Color = colour;
    const int result = TChooseColorDialog(window, colourData_).Execute();
    // On Cancel the caller's colour is left alone.
    if (result == IDOK)
        colour = colourData_.Color;
    return result;
}

void StudioProductionManager::createLink(Actor* actor, bool sceneLink)
{
    if (!actor)
        return;
    // Making the script announces it; a cancelled link is no change.
    const bool wasModified = isModified();
    auto* link = new ActionScript(sceneLink ? ActionKinds::GoToScene : ActionKinds::GoToAddress, nullptr);
    link->setStartTime(0);
    link->setEndTime(1);
    // Once confirmed, the script is handed to the actor. Until then it belongs to this method,
    // which must destroy it on Cancel.
    if (editScript(stageWindow(), link, true) == IDOK) {
        actor->addScript(TriggerEvents::MouseClick, link);
        return;
    }
    link->destroy();
    // The flag is put back last, so that neither making nor destroying the script leaves a mark.
    setModified(wasModified);
}

void StudioProductionManager::editLink(Actor* actor)
{
    if (Script* link = actor ? actor->firstScript(TriggerEvents::MouseClick) : nullptr)
        editScript(stageWindow(), link, false);
}

void StudioProductionManager::removeLink(Actor* actor)
{
    Script* link = actor ? actor->firstScript(TriggerEvents::MouseClick) : nullptr;
    DesignElement* trigger = link ? link->getTriggerActor() : nullptr;
    if (!trigger)
        return;
    // Observers are told while the script still exists, because the notice carries a pointer to
    // it; deleting first would leave that pointer dangling.
    UpdateData removed(link, UpdateData::Removed);
    trigger->notify(&removed);
    if (ScriptTable* table = trigger->findScriptTableOf(link))
        table->deleteScript(link);
}

void StudioProductionManager::showPresentationManager()
{
    if (sequencerWindow_)
        sequencerWindow_->selectTargetActor();
}
void StudioProductionManager::showStatusText(const std::string& text)
{
    if (application_)
        application_->setMessageText(text.c_str());
}


int StudioProductionManager::imageCycleQuery() { return soundActorBitmap; }

void StudioProductionManager::setNodeEditMode(bool on)
{
    StageProductionManager::setNodeEditMode(on);
    // The button is updated after the base class has taken the new mode.
    if (application_)
        application_->updateNodeEditButton();
}
