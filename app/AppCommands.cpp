// The application's command handlers and enablers that work on the stage and the
// production manager.

#include "app/StudioProductionManager.h"
#include "app/tavuApp.h"
#include "app/windows/CommandPanes.h"
#include "dialogs/ProductionPropertiesDlg.h"
#include "framework/undo/ChangeManager.h"
#include "platform/owl/FrameWindow.h"
#include "platform/text/Gb2312.h"
#include "slate/core/KrSlateCore.h"
#include "stage/core/StageSlateCore.h"

namespace {

// The undo and redo items' texts: the word, a blank, the step's description, the
// shortcut.
void setStepText(TCommandEnabler& enabler, const char8_t* word, bool possible, bool undo, const char* shortcut)
{
    // Only menu items carry these texts; an enabler of another kind, such as a tool bar button's,
    // fails the cast and keeps whatever it shows.
    if (!dynamic_cast<TMenuItemEnabler*>(&enabler))
        return;
    std::string description;
    if (possible) {
        if (undo)
            ChangeManager::instance()->undoDescription(description);
        else
            ChangeManager::instance()->redoDescription(description);
    }
    // The tab puts the shortcut in the menu's right-hand column. With no step to name, the
    // description stays empty and the item reads as the word, a blank, the tab and the shortcut.
    const std::string text = gbText(word) + " " + description + "\t" + shortcut;
    enabler.SetText(text.c_str());
}

} // namespace

// The cast gives null both when there is no stage window and when the window is of another class,
// so callers have one test for the two cases.
StagePane* tavuApp::stagePane() const { return dynamic_cast<StagePane*>(stageWindow_); }

// Null means there is no stage to work on. The command handlers that call this then do nothing,
// and the enablers decide for themselves what the item should look like.
KrSlateCore* tavuApp::stageCore() const
{
    StagePane* pane = stagePane();
    return pane ? pane->slateCore() : nullptr;
}

void tavuApp::CmUndo()
{
    if (KrSlateCore* core = stageCore())
        core->undo();
}

void tavuApp::CmRedo()
{
    if (KrSlateCore* core = stageCore())
        core->redo();
}

void tavuApp::enableUndo(TCommandEnabler& enabler)
{
    KrSlateCore* core = stageCore();
    // Without a core the enabler is left untouched, neither enabled nor disabled.
    if (!core)
        return;
    // One answer from the core drives both the enabling and the text, so a description is fetched
    // just when there is a step to describe.
    const bool possible = core->canUndo();
    enabler.Enable(possible);
    setStepText(enabler, u8"撤消", possible, true, "Ctrl-Z");
}

void tavuApp::enableRedo(TCommandEnabler& enabler)
{
    KrSlateCore* core = stageCore();
    if (!core)
        return;
    const bool possible = core->canRedo();
    enabler.Enable(possible);
    setStepText(enabler, u8"重做", possible, false, "Ctrl-Y");
}

void tavuApp::CmDelete()
{
    if (KrSlateCore* core = stageCore())
        core->deleteSelection();
}

void tavuApp::enableDelete(TCommandEnabler& enabler)
{
    if (KrSlateCore* core = stageCore())
        core->enableIfDeletable(enabler);
    else
        enabler.Enable(false);
}

void tavuApp::CmGridOptions()
{
    if (KrSlateCore* core = stageCore())
        core->gridOptions();
}

void tavuApp::enableGridOptions(TCommandEnabler& enabler)
{
    KrSlateCore* core = stageCore();
    // The test for null must stay first, as the second half calls through the pointer.
    enabler.Enable(core && core->isGridOn());
}

void tavuApp::CmNewActor(UINT id)
{
    StagePane* stage = stagePane();
    if (!stage)
        return;
    // One handler serves a range of command numbers, and the number picks the kind of actor. A new
    // kind needs its case here, since an unlisted number is ignored without a message.
    switch (id) {
    case 25000: stage->newTextActor(); break;
    case 25001: stage->newMultiLineTextActor(); break;
    case 25005: stage->newRectangleActor(); break;
    case 25006: stage->newEllipseActor(); break;
    case 25007: stage->newHorizontalLineActor(); break;
    case 25008: stage->newVerticalLineActor(); break;
    case 11866: stage->newClosedShapeActor(); break;
    case 11867: stage->newOpenShapeActor(); break;
    case 11872: stage->newBannerActor(); break;
    case 11871: stage->newMenuActor(); break;
    case 11873: stage->newButtonActor(); break;
    default: break;
    }
}

void tavuApp::CmNewMediaActor(UINT id)
{
    const bool audio = id == 11861;
    // The guard runs before anything is created: an untitled design must first get a path, and the
    // user may refuse. The chosen word opens the question's text, so it has to name the kind of
    // media.
    if (!ensureSaved(GetMainWindow(), gbText(audio ? u8"音频" : u8"图形")))
        return;
    // The stage is looked up after the guard, because the question and the save dialog have run in
    // between.
    StagePane* stage = stagePane();
    if (!stage)
        return;
    if (audio)
        stage->newAudioActor();
    else if (id == 25002)
        stage->newImageActor();
    else
        stage->newImageCycleActor();
}

void tavuApp::CmSceneProperties() { getProductionManager()->editCurrentScene(); }

void tavuApp::CmProductionProperties()
{
    if (!ensureSaved(GetMainWindow(), gbText(u8"作品")))
        return;
    StudioProductionManager* manager = getProductionManager();
    // The stage core is handed over as a function, so it is looked up at the moment the dialog
    // asks for it and not before the dialog opens.
    editProductionProperties(GetMainWindow(), manager->getProduction(), [manager] { return manager->getStageCore(); });
}

void tavuApp::CmAlignText(UINT id)
{
    if (StagePane* stage = stagePane())
        stage->setTextAlignment(int(id) - 25071);
}

void tavuApp::CmToggleNodeEdit()
{
    // The production manager holds the mode; the tool bar button merely mirrors it through
    // updateNodeEditButton.
    StudioProductionManager* manager = getProductionManager();
    manager->setNodeEditMode(!manager->isNodeEditMode());
}

void tavuApp::CmWaypointOutlines(UINT id)
{
    if (TFrameWindow* frame = GetMainWindow())
        for (UINT item : {11842u, 11843u, 11844u})
            frame->CheckMenuItem(item, item == id ? MF_CHECKED : MF_UNCHECKED);
    // The mode is the offset in the group, so 11842 gives 0, 11843 gives 1 and 11844 gives 2. The
    // items' numbers must therefore stay consecutive and in the order of the modes. The mode is
    // set even when there is no main window to show the check mark.
    getProductionManager()->setWaypointOutlineMode(std::int32_t(id - 11842));
}

void tavuApp::CmArrange(UINT id)
{
    StagePane* stage = stagePane();
    if (!stage)
        return;
    switch (id) {
    case 24322: stage->cutActors(); break;
    case 24323: stage->copyActors(); break;
    case 24324: stage->pasteActors(); break;
    case 25501: stage->bringToTop(); break;
    case 25500: stage->sendToBottom(); break;
    case 11865: stage->moveUpOne(); break;
    case 11864: stage->moveDownOne(); break;
    case 11852: stage->groupActors(); break;
    case 11858: stage->ungroupActor(); break;
    default: break;
    }
}

void tavuApp::enableWhenSelected(TCommandEnabler& enabler)
{
    KrSlateCore* core = stageCore();
    // A missing core counts as nothing selected, so the item is greyed.
    enabler.Enable(core && core->selection().count() != 0);
}

// Paste is offered without a look at the clipboard or the stage; CmArrange itself does nothing
// when there is no stage pane.
void tavuApp::enablePaste(TCommandEnabler& enabler) { enabler.Enable(true); }
