#pragma once
// What the frame and the application ask of the main window's panes beyond their
// tables. The frame offers every command to the sequencer pane's own table first, then
// to the stage window's (TEventHandler::DispatchCommand), and asks them to enable it
// from their windows up; any window can stand there. A pane that also implements the
// interface of its place answers the operations the frame's and the application's
// commands call: the target choice of the sequencer, the stage's new actors and text
// alignment, and the stage's slate core for undo, redo, delete and the grid.

#include "platform/owl/Window.h"

class KrSlateCore;

class CommandPane {
public:
    virtual ~CommandPane() = default;
    virtual TWindow& paneWindow() = 0;
};

class SequencerPane : public CommandPane {
public:
    // The target-element choice (the frame's select-actor command).
    virtual void selectTargetActor() {}
};

class StagePane : public CommandPane {
public:
    // The stage's slate core, or none (a window that is no slate).
    virtual KrSlateCore* slateCore();

    // The new-actor commands: an actor with default contents on the current layer.
    virtual void newTextActor() {}
    virtual void newMultiLineTextActor() {}
    virtual void newRectangleActor() {}
    virtual void newEllipseActor() {}
    virtual void newHorizontalLineActor() {}
    virtual void newVerticalLineActor() {}
    virtual void newClosedShapeActor() {}
    virtual void newOpenShapeActor() {}
    // The text-effect wizard on a new banner.
    virtual void newBannerActor() {}
    // The menu and button wizards on a new menu.
    virtual void newMenuActor() {}
    virtual void newButtonActor() {}
    // Media actors (their files lie beside the design: the design has a path).
    virtual void newImageActor() {}
    virtual void newImageCycleActor() {}
    virtual void newAudioActor() {}
    // -1 left, 0 centre, +1 right: the selected text actors.
    virtual void setTextAlignment(int alignment) { (void)alignment; }
    // The stage clipboard, the drawing order and grouping of the selected actors.
    virtual void cutActors() {}
    virtual void copyActors() {}
    virtual void pasteActors() {}
    virtual void bringToTop() {}
    virtual void sendToBottom() {}
    virtual void moveUpOne() {}
    virtual void moveDownOne() {}
    virtual void groupActors() {}
    virtual void ungroupActor() {}
};
