#pragma once
// The sequencer pane: for the production manager's target element and one trigger
// event, the element's scripts as bars on a timeline, one row per script group. It owns
// the timeline, the track list, the ruler and the clock, holds the event combo box and
// the target box, and handles the transport, trigger-event and action commands.
//
// Handlers that can rebuild the rows (refresh, the editors, the dialogs) touch no bar
// afterwards: they look the selection up again.

#include "framework/observers/ObserverRef.h"
#include "platform/owl/Window.h"
#include "platform/win32/Menu.h"
#include "sequencer/core/TimelineHost.h"

#include <cstdint>
#include <memory>

class DesignElement;
class Script;
class ScriptList;
class ScriptSlateCore;
class ScriptTable;
class ScriptView;
class SequencerWindow;
class TComboBox;
class TimeScale;
class TLedWindow;
struct DRAWITEMSTRUCT;

// The sequencer's commands.
enum : UINT {
    CM_SIMPLAY = 3330,
    CM_SIMSTOP = 3331,
    CM_SIMREWIND = 3332,
    CM_SIMBACK = 3333,
    CM_SIMFORWARD = 3334,
    CM_SIMEND = 3335,
    CM_NEWACTION = 11855,
    CM_DELETEACTION = 11856,
    CM_EDITACTION = 11857,
    CM_CHANGETARGET = 11859,
    // The frame's choice of an actor, whose work is this window's target chooser.
    CM_SELECTACTOR = 11850,
    CM_EVENTFIRST = 20000,
    CM_EVENTLAST = 20005,
};

// The playback timer of the sequencer window.
constexpr UINT_PTR SIM_TIMER_ID = 117;
// Posted to the window when its target element has gone.
constexpr UINT TargetGoneMessage = WM_USER + 117;
// The trigger-event combo box.
constexpr int EventComboId = 151;

// The trigger-event code of a trigger-event command (20000-20005).
char eventCommandToCode(int command);

// Where the sequencer window meets the production manager of the studio, which keeps
// the window and tells it of time, target and event changes.
class SequencerLink {
public:
    virtual ~SequencerLink() = default;
    virtual void setSequencerWindow(SequencerWindow* window) = 0;
    virtual SequencerWindow* getSequencerWindow() = 0;
    // The window that shows the stage, or none.
    virtual TWindow* stageWindowOfSequencer() = 0;
};

// Observes the target element: a script added or removed rebuilds the rows, another
// change repaints them, the element going away leaves no target (after the
// announcement, through a posted message).
class ActorObserverRef : public ObserverRef {
public:
    explicit ActorObserverRef(SequencerWindow* window);
    void update(UpdateData* data) override;

private:
    SequencerWindow* window_;
};

class SequencerWindow : public TWindow, public TimelineHost {
public:
    // Registers with the production manager when it is the studio's.
    SequencerWindow(TWindow* parent, TModule* module = nullptr);
    ~SequencerWindow() override;

    void SetupWindow() override;
    void GetWindowClass(WNDCLASSA& windowClass) override;
    void Paint(HDC dc, bool erase, TRect& rect) override;

    // --- TimelineHost
    char selectedEventCode() override;
    void addScript(int command, char eventCode, int time) override;
    void refresh(bool rebuild, Script* select) override;
    void deleteAction() override;
    bool editTriggers(Script* script) override;

    // Selects the combo entry of the code (-1 for a code without one) and shows its
    // scripts; answers the index.
    int setEventFilter(char code);
    void fillTracks(ScriptTable* table, Script* select);
    // The selected bar's script, or none after the message that says why.
    Script* checkSelection();
    void selectTargetActor();
    // Command 2003: help topic 110 through the program's help.
    void help();
    void setScriptTarget(DesignElement* target);
    void drawEventItem(DRAWITEMSTRUCT& item);

    // --- playback
    void play();
    void stop();
    void seekToStart();
    void seekBack();
    void seekForward();
    void seekToEnd();
    void EvTimer(UINT timerId);
    // Keeps the time visible on the timeline and shows it on the clock.
    void showTime(int ms);
    void scrollTimelineTo(int ms);
    void syncTimeScale(int xPos);
    void syncTrackList(int yPos);

    // --- commands
    void newAction();
    void editAction();
    void changeTarget();
    void onEventSelected();
    void onTriggerEvent(UINT command);
    void enableTriggerEvent(TCommandEnabler& enabler);
    void onActionCommand(UINT command);

    // --- messages
    void EvSize(UINT sizeType, const TSize& size);
    void EvActivate(UINT active, bool minimized, HWND other);
    void EvLButtonDown(UINT modKeys, const TPoint& point);
    TResult EvMeasureItem(WPARAM control, LPARAM item);
    TResult EvDrawItem(WPARAM control, LPARAM item);
    // Posted when the target element went away: no target, and the rows of what the
    // manager shows now.
    TResult EvTargetGone(WPARAM, LPARAM);

    ScriptView* getScriptView() const { return scriptView_; }
    ScriptSlateCore* getTimeline() const;
    ScriptList* getScriptList() const { return scriptList_; }
    TimeScale* getTimeScale() const { return timeScale_; }
    TComboBox* getEventCombo() const { return eventCombo_; }
    ActorObserverRef& observer() { return *observer_; }
    std::int32_t getTimelineOrigin() const { return timelineOrigin_; }
    HMENU getActionMenu() const { return actionMenu_; }

    // The target box, in the pane's client area.
    static constexpr RECT TargetBox{405, 2, 555, 32};

    // The process-wide clock window, and the tick count of the last playback step.
    static TLedWindow* clock();
    static std::uint32_t lastTick() { return lastTick_; }

protected:
    // The element chooser (SelectTargetDialog) and the trigger dialog
    // (ActionTriggeringDialog), which may move, retarget or delete the script.
    virtual int runSelectTarget(DesignElement*& chosen, int mode, Script* script);
    virtual int runActionTriggering(Script* script, bool isNew);

private:
    TWindow* stageWindow() const;
    void invalidateStage();
    // The target's script table for the shown event, or none.
    ScriptTable* shownTable(DesignElement* target);
    void layout(int width, int height);
    int messageBox(const char8_t* text, const char8_t* caption, UINT type);

    static std::uint32_t lastTick_;

    std::unique_ptr<ActorObserverRef> observer_;
    HFONT font_ = nullptr;
    std::int32_t timelineOrigin_ = 0;
    HMENU actionMenu_ = nullptr;
    ScriptView* scriptView_ = nullptr;
    ScriptList* scriptList_ = nullptr;
    TimeScale* timeScale_ = nullptr;
    TComboBox* eventCombo_ = nullptr;
    TLedWindow* clock_ = nullptr;

    DECLARE_RESPONSE_TABLE(SequencerWindow);
};
