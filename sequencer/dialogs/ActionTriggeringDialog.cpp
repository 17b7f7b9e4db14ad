/*
 * Edits what triggers a script, when it starts and which element it acts on. It works on the live
 * script: choosing another trigger actor or target refiles the script at once, while the event and
 * the delay wait for apply. The script, its target and its trigger actor are held through
 * ObserverRef and fetched anew in each handler, which must allow for null. Changes to the filing
 * are followed by rowsChanged, so that the sequencer's rows agree with the tables.
 */
#include "sequencer/dialogs/ActionTriggeringDialog.h"

#include "dialogs/PropertyDialog.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/Script.h"
#include "model/scripts/ScriptTable.h"
#include "model/tree/Scene.h"
#include "platform/gdi/Dc.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "platform/window/Icons.h"
#include "sequencer/dialogs/SelectTargetDialog.h"
#include "sequencer/icons/ScriptIconFactory.h"
#include "sequencer/window/SequencerWindow.h"
#include "stage/icons/ActorIcon.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using namespace ActionTriggeringIds;

// The events in combo order.
struct EventEntry {
    const char8_t* name;
    std::uint8_t code;
};
constexpr EventEntry events[] = {{u8"布景的开头", 6}, {u8"鼠标点击", 0}, {u8"鼠标按下", 1},
                                 {u8"鼠标释放", 2},   {u8"鼠标进入", 4}, {u8"鼠标移出", 5}};
// Stands for the first combo entry and is also the answer when no valid entry is selected.
constexpr std::uint8_t sceneStart = 6;
constexpr int noTargetIcon = 1004;
constexpr std::size_t delayDigits = 19;
// The upper limit for the delay of an untimed script when no scene is shown.
constexpr std::int32_t longestScene = 600000;

// An id without a control is passed over.
void enable(TWindow* dialog, int id, bool on)
{
    if (TWindow* control = dialog->ChildWithId(id))
        control->EnableWindow(on);
}

TRadioButton* radio(TWindow* dialog, int id) { return dynamic_cast<TRadioButton*>(dialog->ChildWithId(id)); }

} // namespace

// Both radio buttons lead to updateControls, which may change the script's target. A new event in
// the combo just enables or disables controls; the script moves to it when apply or
// changeTriggerActor runs.
DEFINE_RESPONSE_TABLE1(ActionTriggeringDialog, TDialog)
EV_COMMAND(IDOK, CmOk),
EV_COMMAND(IDCANCEL, CmCancel),
EV_COMMAND(Help, showHelp),
EV_COMMAND(ChangeTriggerActor, changeTriggerActor),
EV_COMMAND(ChangeTarget, changeTarget),
EV_COMMAND(Properties, editProperties),
EV_COMMAND(ThisActor, updateControls),
EV_COMMAND(OtherActor, updateControls),
EV_CHILD_NOTIFY(Event, CBN_SELCHANGE, enableByEvent),
EV_MESSAGE(WM_DRAWITEM, EvDrawItem),
END_RESPONSE_TABLE;

ActionTriggeringDialog::ActionTriggeringDialog(TWindow* parent, Script* script, bool isNew, SequencerWindow* sequencer)
    : TDialog(parent, Template)
    , script_(script)
    , target_(script ? script->getTarget() : nullptr)
    , triggerActor_(script ? script->getTriggerActor() : nullptr)
    , isNew_(isNew)
    , sequencer_(sequencer)
{
    // These objects are owned by the dialog as their parent. They give the template's controls
    // their C++ types, which the dynamic casts on ChildWithId rely on.
    new TEdit(this, Delay, 20);
    new TComboBox(this, Event);
    new TRadioButton(this, ThisActor);
    new TRadioButton(this, OtherActor);
}

Script* ActionTriggeringDialog::script() const
{
    // getSubject is not callable on a const reference, hence the cast; the member itself is not
    // changed.
    return static_cast<Script*>(const_cast<ObserverRef&>(script_).getSubject());
}

DesignElement* ActionTriggeringDialog::target() const
{
    return static_cast<DesignElement*>(const_cast<ObserverRef&>(target_).getSubject());
}

DesignElement* ActionTriggeringDialog::triggerActor() const
{
    return static_cast<DesignElement*>(const_cast<ObserverRef&>(triggerActor_).getSubject());
}

// Finds the table that holds the script by searching the trigger actor kept in this dialog. That
// actor must therefore match the place where the script is filed: move the script first, then
// change triggerActor_.
ScriptTable* ActionTriggeringDialog::table() const
{
    DesignElement* trigger = triggerActor();
    return trigger && script() ? trigger->findScriptTableOf(script()) : nullptr;
}

void ActionTriggeringDialog::SetupWindow()
{
    // Comes first, as the controls used below need their windows.
    TDialog::SetupWindow();
    Script* s = script();
    DesignElement* trigger = triggerActor();
    // An equal target and trigger actor mean "this actor", and so do two nulls. The button must be
    // checked before updateControls, which reads it.
    radio(this, target() == trigger ? ThisActor : OtherActor)->SetCheck(BST_CHECKED);
    if (!s || !trigger || !trigger->acceptsActionKind(s->isTimed(), s->getKind()))
        enable(this, ThisActor, false);
    auto* combo = dynamic_cast<TComboBox*>(ChildWithId(Event));
    for (const EventEntry& e : events)
        combo->AddString(gbText(e.name).c_str());
    // The strings were added in the order of events, so an index into that array is also the
    // combo's index. With no table, or a code not listed, the scene start stays selected.
    int index = 0;
    if (ScriptTable* t = table())
        for (int i = 0; i < int(std::size(events)); ++i)
            if (events[i].code == t->getCode())
                index = i;
    combo->SetSelIndex(index);
    updateControls();
    enableByEvent();
    // For an existing script the button reads "close" because CmCancel then applies the entries
    // instead of dropping them.
    if (!isNew_)
        if (TWindow* cancel = ChildWithId(IDCANCEL))
            cancel->SetWindowText(gbText(u8"关闭").c_str());
}

std::uint8_t ActionTriggeringDialog::selectedEvent() const
{
    auto* combo = dynamic_cast<TComboBox*>(ChildWithId(Event));
    const int index = combo ? combo->GetSelIndex() : 0;
    // Index 0, a missing selection (-1) and an index past the end all give the scene start.
    return index >= 1 && index < int(std::size(events)) ? events[index].code : sceneStart;
}

void ActionTriggeringDialog::enableByEvent()
{
    // The start of a scene is not set off by an actor, so the controls for choosing and showing
    // one are disabled.
    const bool hasActor = selectedEvent() != sceneStart;
    for (int id : {ChangeTriggerActor, TriggerActorPicture, TriggerActorLabel})
        enable(this, id, hasActor);
}

// Brings the controls in line with the radio buttons and the script. It also writes: with "this
// actor" checked, the trigger actor becomes the target here and in a script that targets actors.
void ActionTriggeringDialog::updateControls()
{
    Script* s = script();
    if (!s)
        return;
    const bool thisActor = radio(this, ThisActor)->GetCheck() == BST_CHECKED;
    enable(this, ChangeTarget, !thisActor && s->targetsActor());
    if (thisActor) {
        target_.setSubject(triggerActor());
        if (s->targetsActor())
            s->setTarget(triggerActor());
        Invalidate(true);
    }
    char delay[16];
    // Replaces whatever stands in the delay box with the script's start time, so a typed delay
    // must be applied before this runs, as editProperties does.
    std::snprintf(delay, sizeof delay, "%d", int(s->getStartTime()));
    if (TWindow* edit = ChildWithId(Delay))
        edit->SetWindowText(delay);
    std::string description;
    s->description(description);
    if (TWindow* text = ChildWithId(ActionText))
        text->SetWindowText(description.c_str());
}

void ActionTriggeringDialog::rowsChanged()
{
    if (sequencer_)
        sequencer_->refresh(true, nullptr);
}

// Moves the script to the trigger's table for the event, even if it is already there. Nothing
// changes when the script, the trigger or the present table is missing, or when detaching fails.
void ActionTriggeringDialog::moveToEvent(DesignElement* trigger, std::uint8_t event)
{
    Script* s = script();
    ScriptTable* from = table();
    // Detaching must succeed before the script is added again, or two tables could hold it.
    if (!s || !trigger || !from || !from->detachScript(s))
        return;
    trigger->addScript(event, s);
    rowsChanged();
}

// Files the script under the selected event and sets its start time from the delay box. False
// means the delay was refused and a message shown; a script that no longer exists counts as done,
// so the dialog can close.
bool ActionTriggeringDialog::apply()
{
    Script* s = script();
    if (!s)
        return true;
    // Comes before the limits are worked out, so that they are read from the script as it is now
    // filed.
    moveToEvent(triggerActor(), selectedEvent());
    std::string text;
    if (TWindow* edit = ChildWithId(Delay))
        text = edit->GetWindowText();
    // Limits the length of the text to be parsed. strtoll stops at the 64-bit limit on overflow,
    // so an oversized number still fails the range test.
    text.resize(std::min(text.size(), delayDigits));
    // Not a number reads as 0; a number beyond 32 bits lies outside every range.
    const std::int64_t delay = std::strtoll(text.c_str(), nullptr, 10);
    // The start may lie from the end of the previous script to the script's own end, both
    // included. With a previous script ending at 2000 and a timed one ending at 5000, 2000 and
    // 5000 are accepted and 1999 is refused.
    const std::int32_t lo = s->getPrevious() ? s->getPrevious()->getEndTime() : 0;
    std::int32_t hi = s->getEndTime();
    // An untimed script is limited by the scene's duration instead of its own end.
    if (!s->isTimed()) {
        ProductionManager* manager = ProductionManager::instance();
        Scene* scene = manager ? manager->getStage() : nullptr;
        hi = scene ? scene->getDuration(true) : longestScene;
    }
    if (delay < lo || delay > hi) {
        char message[256];
        std::snprintf(message, sizeof message,
                      gbText(u8"请输入一个在 %d－%d 范围内的值或改为该动作在其上将被执行的演员。").c_str(), int(lo),
                      int(hi));
        MessageBox(message, gbText(u8"无效的触发事件").c_str(), MB_ICONERROR);
        return false;
    }
    // The value fits 32 bits here, since it lies between two 32-bit limits.
    s->setStartTime(std::int32_t(delay));
    return true;
}

void ActionTriggeringDialog::CmOk()
{
    if (!apply())
        return;
    // Makes the sequencer show the event the script is now filed under. This comes before
    // CloseWindow because selectedEvent reads the combo.
    if (sequencer_)
        sequencer_->setEventFilter(char(selectedEvent()));
    CloseWindow(IDOK);
}

void ActionTriggeringDialog::CmCancel()
{
    if (isNew_) {
        // Table and script are fetched before the dialog closes and deleteScript runs afterwards,
        // so a cancelled new script leaves nothing behind in the table.
        ScriptTable* t = table();
        Script* s = script();
        CloseWindow(IDCANCEL);
        if (t && s)
            t->deleteScript(s);
        return;
    }
    // An existing script has its entries applied, and a refused delay keeps the dialog open.
    if (apply())
        CloseWindow(IDCANCEL);
}

void ActionTriggeringDialog::showHelp() { showDialogHelp(HELP_CONTEXT, HelpTopic); }

// The target dialog writes its choice through the pointer. Callers pass a local variable and use
// it after IDOK, so cancelling leaves the dialog's references alone.
int ActionTriggeringDialog::chooseElement(DesignElement*& variable, int mode)
{
    return SelectTargetDialog(this, &variable, mode, script()).Execute();
}

// Takes the script out of its table, gives it the target held in target_ and puts it back into the
// same table. Callers must therefore set target_ first.
void ActionTriggeringDialog::reattachScript()
{
    Script* s = script();
    ScriptTable* t = table();
    if (!s || !t || !t->detachScript(s))
        return;
    s->setTarget(target());
    // The script's own trigger actor is preferred; the dialog's stands in when the script has
    // none.
    t->addScript(s, s->getTriggerActor() ? s->getTriggerActor() : triggerActor(), true);
    rowsChanged();
}

void ActionTriggeringDialog::changeTriggerActor()
{
    DesignElement* chosen = triggerActor();
    if (chooseElement(chosen, SelectTargetDialog::TriggerActor) == IDOK && chosen && script()) {
        Script* s = script();
        // Must precede the next line: moveToEvent finds the old table through triggerActor_, and
        // reattachScript then needs the new one.
        moveToEvent(chosen, selectedEvent());
        triggerActor_.setSubject(chosen);
        // With "this actor" checked the target follows the new trigger actor, provided that actor
        // can take the action.
        if (radio(this, ThisActor)->GetCheck() == BST_CHECKED && chosen->acceptsActionKind(s->isTimed(), s->getKind())) {
            target_.setSubject(chosen);
            reattachScript();
        }
    }
    BringWindowToTop();
    Invalidate(true);
}

void ActionTriggeringDialog::changeTarget()
{
    DesignElement* chosen = target();
    if (chooseElement(chosen, SelectTargetDialog::ScriptTarget) == IDOK) {
        // Unlike the trigger actor, the target may be null here, which leaves the script without
        // one.
        target_.setSubject(chosen);
        reattachScript();
    }
    BringWindowToTop();
    Invalidate(true);
}

void ActionTriggeringDialog::editProperties()
{
    Script* s = script();
    if (!s)
        return;
    if (!s->getTarget()) {
        MessageBox(gbText(u8"请在编辑其属性前指派一个目标演员到该动作。  要指派一个目标演员，点击“修改目标...”按键。").c_str(),
                   gbText(u8"无目标演员").c_str(), MB_ICONERROR);
        return;
    }
    apply();
    // The properties editor may lead to the script's deletion; the watch shows whether it still
    // exists before the controls read it again.
    ObserverRef watch(s);
    editScript(this, s, false);
    if (watch.getSubject())
        updateControls();
}

// Paints the two element pictures and returns TRUE for them; 0 tells Windows that other items were
// not drawn here.
TResult ActionTriggeringDialog::EvDrawItem(WPARAM, LPARAM item)
{
    auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(item);
    if (!draw)
        return 0;
    if (draw->CtlID == UINT(TriggerActorPicture))
        drawElement(*draw, triggerActor());
    else if (draw->CtlID == UINT(TargetPicture))
        drawElement(*draw, target());
    else
        return 0;
    return TRUE;
}

void ActionTriggeringDialog::drawElement(DRAWITEMSTRUCT& item, DesignElement* element)
{
    TDC dc(item.hDC);
    const RECT r{item.rcItem.left + 2, item.rcItem.top + 2, item.rcItem.right - 2, item.rcItem.bottom - 2};
    LOGFONT face;
    face.lfHeight = 12;
    face.lfWeight = FW_NORMAL;
    std::strncpy(face.lfFaceName, "MS Sans Serif", sizeof face.lfFaceName - 1);
    HFONT font = CreateFontIndirect(&face);
    HGDIOBJ oldFont = dc.SelectObject(font);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    // The preview is 50 wide and the text starts at 55, leaving a gap of 5.
    RECT text{r.left + 55, r.top, r.right, r.bottom};
    if (element) {
        // An element without an icon on the stage is shown by its description alone.
        if (ActorIcon* icon = findActorIcon(element))
            icon->drawPreview(dc, RECT{r.left, r.top, r.left + 50, r.bottom});
        std::string description;
        element->description(description);
        dc.DrawText(description.c_str(), int(description.size()), text, DT_LEFT | DT_TOP | DT_NOPREFIX);
    } else {
        if (HICON icon = LoadIcon(programInstance(), noTargetIcon))
            DrawIcon(dc, r.left + 10, r.top, icon);
        const std::string none = gbText(u8"无");
        dc.DrawText(none.c_str(), int(none.size()), text, DT_LEFT | DT_TOP | DT_NOPREFIX);
    }
    // The old mode and font go back first, so the new font is no longer selected when it is
    // deleted.
    dc.SetBkMode(oldMode);
    dc.SelectObject(oldFont);
    DeleteObject(font);
}
