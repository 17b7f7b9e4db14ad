#pragma once
// The studio's production manager: ties the document state to the application's windows
// and supplies the user dialogs the model and the icons ask for. Windows that do not
// exist yet (stage core, sequencer, scene manager, status bar, script and image editors)
// are treated as missing: the steps that would reach them do nothing, and the dialogs
// they would show answer Cancel.

#include "platform/owl/CommonDialogs.h"
#include "sequencer/window/SequencerWindow.h"
#include "stage/core/StageProductionManager.h"

#include <array>

class Script;
class tavuApp;

class StudioProductionManager : public StageProductionManager, public SequencerLink {
public:
    explicit StudioProductionManager(tavuApp* application);
    ~StudioProductionManager() override;

    // The save question at exit: yes when nothing is modified, after No, or after Yes
    // and a save that left nothing modified.
    bool queryClose() override;
    // The model's check, then no actions applied to a group.
    bool checkDesign() override;
    // Shows the scene without announcing it; the modified flag stays as it was.
    void attachStage(Scene* scene, CompositeActor* layer) override;
    // Moves the time; never marks the design modified.
    void setCurrentTime(std::int32_t milliseconds) override;
    void setTriggerEvent(std::int32_t code) override;
    void setTargetContainer(DesignElement* element) override;
    void replaceProduction(Production* production) override;
    void setWaypointOutlineMode(std::int32_t mode) override;
    void setPlaying(bool playing) override;
    void refreshStage() override;
    // Refused while a link leads to the scene; otherwise the undo history goes with it.
    void removeScene(Scene* scene) override;
    // The colour dialog from the given colour; the custom colours stay for the next call.
    int chooseColour(TWindow* window, std::uint32_t& colour) override;
    void createLink(Actor* actor, bool sceneLink) override;
    void editLink(Actor* actor) override;
    void removeLink(Actor* actor) override;
    void showPresentationManager() override;
    void showStatusText(const std::string& text) override;
    int editImageDetails(TWindow* window, ImageActor* actor, int value) override;
    int newImageCycler(TWindow* window, ImageCycleActor* actor) override;
    // The bitmap with which the stage shows a sound actor.
    int imageCycleQuery() override;
    void setNodeEditMode(bool on) override;

    const std::array<COLORREF, 16>& customColours() const { return customColours_; }

    // The sequencer pane registers itself; the time, target and event changes reach it.
    void setSequencerWindow(SequencerWindow* window) override { sequencerWindow_ = window; }
    SequencerWindow* getSequencerWindow() override { return sequencerWindow_; }
    TWindow* stageWindowOfSequencer() override { return stageWindow(); }

private:
    TWindow* stageWindow() const;
    // The editor of a script through its timeline icon (parent, script, quiet); IDOK
    // when it was confirmed.
    static int editScript(TWindow* parent, Script* script, bool quiet);

    tavuApp* application_;
    SequencerWindow* sequencerWindow_ = nullptr;
    std::array<COLORREF, 16> customColours_{};
    TChooseColorDialog::TData colourData_;
};
