#pragma once
// The panes of the main window that see the frame's commands before the frame: the
// sequencer pane first, then the stage window. Each is offered a command through its own
// table only (TEventHandler::DispatchCommand) and asked to enable it from its own
// window up to the frame. A pane window implements the interface of its place; the
// application's commands that work on the stage call the stage pane's operations.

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
    // Media actors (their files lie beside the design: the design has a path).
    virtual void newImageActor() {}
    virtual void newImageCycleActor() {}
    virtual void newAudioActor() {}
    // -1 left, 0 centre, +1 right: the selected text actors.
    virtual void setTextAlignment(int alignment) { (void)alignment; }
};
