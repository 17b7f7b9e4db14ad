#pragma once
// What the timeline and its bars ask of the sequencer window that shows them. The window
// implements it and hands itself to its timeline core (ScriptSlateCore::setHost); it
// outlives the core or takes itself back first.

#include <cstdint>

class Script;

class TimelineHost {
public:
    virtual ~TimelineHost() = default;

    // The trigger-event code whose scripts the rows show.
    virtual char selectedEventCode() = 0;
    // Makes, places and files the script of an action-menu command for the shown
    // element; time -1 places it after the last script of its track.
    virtual void addScript(int command, char eventCode, int time) = 0;
    // Rebuilds the rows and bars (selecting the bar of select), or only repaints them.
    virtual void refresh(bool rebuild, Script* select) = 0;
    // Asks, then deletes the script of the selected bar.
    virtual void deleteAction() = 0;
    // Runs the trigger dialog on the script, the timeline window its parent. False when
    // no dialog ran (there is none yet).
    virtual bool editTriggers(Script* script) = 0;
};
