#pragma once
// The trigger dialog (dialog resource 23, "动作触发"): on which event of which actor a
// script runs, after how many milliseconds, and on which actor it acts. It changes the
// design while it is open: choosing a trigger actor or a target moves the script at once,
// and OK (or "关闭" for an existing script) moves it to the chosen event and sets the
// delay, refusing a delay outside the room its linked neighbours leave. Cancel of a new
// script deletes it. After each move the sequencer rebuilds its rows.

#include "framework/observers/ObserverRef.h"
#include "platform/owl/Dialog.h"
#include "resources/dialogs/ActionTriggeringIds.h"

#include <cstdint>

class DesignElement;
class Script;
class ScriptTable;
class SequencerWindow;
struct DRAWITEMSTRUCT;

class ActionTriggeringDialog : public TDialog {
public:
    static constexpr int HelpTopic = 120;

    // sequencer: the window whose rows and event follow the script (may be none).
    ActionTriggeringDialog(TWindow* parent, Script* script, bool isNew, SequencerWindow* sequencer);

    void SetupWindow() override;
    void CmOk() override;
    void CmCancel() override;
    void showHelp();
    TResult EvDrawItem(WPARAM control, LPARAM item);
    void enableByEvent();
    void updateControls();
    // Moves the script to the chosen event and sets its delay; false (with the message)
    // for a delay out of range, the move made.
    bool apply();
    void changeTriggerActor();
    void changeTarget();
    void editProperties();

    // The event code of the combo's choice.
    std::uint8_t selectedEvent() const;

protected:
    // The element chooser in the mode; IDOK when the variable holds the choice.
    virtual int chooseElement(DesignElement*& variable, int mode);

private:
    Script* script() const;
    DesignElement* target() const;
    DesignElement* triggerActor() const;
    // The trigger actor's table that holds the script now.
    ScriptTable* table() const;
    void moveToEvent(DesignElement* triggerActor, std::uint8_t event);
    void reattachScript();
    void rowsChanged();
    void drawElement(DRAWITEMSTRUCT& item, DesignElement* element);

    ObserverRef script_;
    ObserverRef target_;
    ObserverRef triggerActor_;
    bool isNew_;
    SequencerWindow* sequencer_;

    DECLARE_RESPONSE_TABLE(ActionTriggeringDialog);
};
