#pragma once
// The stage pane: the window that hosts the production manager's stage core. Besides
// passing the editing commands to its core, it makes new actors with their default
// contents, sets the alignment of text actors, saves the design under the
// application's file name, answers whether the program may close, passes the keys it
// does not use to the main frame, and installs the Java player archives beside the
// design.

#include "slate/host/KrOwlSlate.h"

#include <string>
#include <vector>

class Actor;
class MultiLineTextActor;
class StageSlateCore;
class StageWindowHost;

// The commands of the stage window.
namespace StageCommands {
constexpr unsigned NewText = 25000;
constexpr unsigned NewMultiLineText = 25001;
constexpr unsigned NewImage = 25002;
constexpr unsigned NewImageCycle = 25003;
constexpr unsigned NewRectangle = 25005;
constexpr unsigned NewEllipse = 25006;
constexpr unsigned NewHorizontalLine = 25007;
constexpr unsigned NewVerticalLine = 25008;
constexpr unsigned NewAudio = 11861;
constexpr unsigned NewClosedShape = 11866;
constexpr unsigned NewOpenShape = 11867;
constexpr unsigned NewMenu = 11871;
constexpr unsigned NewBanner = 11872;
constexpr unsigned NewButton = 11873;
constexpr unsigned Group = 11852;
constexpr unsigned Ungroup = 11858;
constexpr unsigned MoveDownOne = 11864;
constexpr unsigned MoveUpOne = 11865;
} // namespace StageCommands

class tavuWindow : public KrOwlSlate {
public:
    // title: GB2312. The core is the production manager's; host may be none.
    tavuWindow(TWindow* parent, const char* title, StageWindowHost* host);
    ~tavuWindow() override;

    // The production manager's save question; yes without a manager.
    bool CanClose() override;
    // Tab and the arrows go to the slate, Shift and Ctrl pass, every other key goes to
    // the main frame.
    TResult WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The page takes the production's stage size, then the stage is rebuilt.
    void SetupWindow() override;
    // The main menu's commands of the empty-stage menu that no row here takes go on to
    // the frame, as if chosen from its menu.
    TResult EvCommand(UINT id, HWND hWndCtl, UINT notifyCode) override;
    void EvActivate(UINT state, bool minimized, HWND other) override;
    void CmCut() override;
    void CmCopy() override;
    void CmPaste() override;
    void CmBringToFront() override;
    void CmSendToBack() override;
    // Under the application's file name, or through save-as while untitled. Answers
    // whether the design was saved; a failed save leaves the recent files and the name.
    virtual bool saveDesign(int unused = 0);
    virtual void EvClose();

    void newTextActor();
    void newMultiLineTextActor();
    void newImageActor();
    void newImageCycleActor();
    void newAudioActor();
    void newRectangleActor();
    void newEllipseActor();
    void newHorizontalLineActor();
    void newVerticalLineActor();
    void newClosedShapeActor();
    void newOpenShapeActor();
    void newButtonActor();
    void newMenuActor();
    void newBannerActor();
    void group();
    void ungroup();
    void moveUpOne();
    void moveDownOne();
    // -1 left, 0 centre, +1 right, for the selected text actor.
    void setTextAlignment(int value);
    // Copies the player archives beside the design when they are missing or differ from
    // the program's; false only when the copying was cancelled.
    bool installPlayerArchives();

    StageSlateCore* stageCore() const;

private:
    // Appends the actor to the current layer and makes it the target.
    void addActor(Actor* actor, bool makeTarget = true);
    // The wizard's actor goes again unless the wizard ends with OK.
    void runWizardOn(Actor* actor, int wizard);
    void cutOrCopyActors(bool cut);
    // Cut and copy while the stage has a selection; paste always.
    void enableWhenSelected(TCommandEnabler& enabler);
    void enablePaste(TCommandEnabler& enabler);
    // The wizard commands, until their work exists.
    void alignLeft();
    void alignCentre();
    void alignRight();
    int box(const std::string& text, const char8_t* caption, UINT type);
    // The frame: the parent of the pane splitter that holds the stage.
    TWindow* frameWindow() const;

    StageWindowHost* host_;
    bool passingOn_ = false;

    DECLARE_RESPONSE_TABLE(tavuWindow);
};

// Applies a multi-line text: the text wrapped into the actor's lines, the actor's
// scripts reset. Always true.
bool applyMultiLineText(const std::string& text, std::vector<std::string>& lines, MultiLineTextActor* actor);
