/*
 * Builds the pane's child windows and turns commands into changes to the script tables of the
 * manager's target element. The target and the stage are asked of the production manager in each
 * handler rather than kept here, and the combo box selection decides which of the target's tables
 * is shown. Changes end in refresh, which fills the track list and the timeline anew from that
 * table; notifications from the observed element arrive there too, through ActorObserverRef. Since
 * a modal dialog can delete the script it was opened for, handlers that use the script afterwards
 * hold an ObserverRef on it meanwhile.
 */
#include "sequencer/window/SequencerWindow.h"

#include "dialogs/PropertyDialog.h"
#include "framework/observers/UpdateData.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/Script.h"
#include "model/scripts/ScriptGroup.h"
#include "model/scripts/ScriptTable.h"
#include "model/scripts/TargetedScript.h"
#include "model/tree/Actor.h"
#include "model/tree/Scene.h"
#include "platform/gdi/Dc.h"
#include "platform/owl/Controls.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/SysColors.h"
#include "platform/window/Icons.h"
#include "platform/window/WindowApi.h"
#include "sequencer/core/ActionMenu.h"
#include "sequencer/core/ScriptSlateCore.h"
#include "sequencer/core/TimelineScale.h"
#include "sequencer/dialogs/ActionTriggeringDialog.h"
#include "sequencer/dialogs/SelectTargetDialog.h"
#include "sequencer/icons/ScriptIcon.h"
#include "sequencer/icons/ScriptIconFactory.h"
#include "sequencer/window/ScriptList.h"
#include "sequencer/window/ScriptView.h"
#include "sequencer/window/TLedWindow.h"
#include "sequencer/window/TimeScale.h"
#include "slate/core/IconManager.h"
#include "stage/core/StageProductionManager.h"
#include "stage/core/StageSlateCore.h"
#include "stage/icons/ActorIcon.h"

#include <cstring>

// The range entries pass the command id to their handler, so one method serves all six event
// commands and another all the action commands.
DEFINE_RESPONSE_TABLE1(SequencerWindow, TWindow)
EV_COMMAND(CM_SIMPLAY, play),
EV_COMMAND(CM_SIMSTOP, stop),
EV_COMMAND(CM_SIMREWIND, seekToStart),
EV_COMMAND(CM_SIMBACK, seekBack),
EV_COMMAND(CM_SIMFORWARD, seekForward),
EV_COMMAND(CM_SIMEND, seekToEnd),
EV_COMMAND(CM_NEWACTION, newAction),
EV_COMMAND(CM_DELETEACTION, deleteAction),
EV_COMMAND(CM_EDITACTION, editAction),
EV_COMMAND(CM_CHANGETARGET, changeTarget),
EV_COMMAND(2003, help),
EV_CHILD_NOTIFY(EventComboId, CBN_SELCHANGE, onEventSelected),
EV_COMMAND_AND_ID_RANGE(CM_EVENTFIRST, CM_EVENTLAST, onTriggerEvent),
EV_COMMAND_ENABLE_RANGE(CM_EVENTFIRST, CM_EVENTLAST, enableTriggerEvent),
EV_COMMAND_AND_ID_RANGE(FirstActionCommand, LastActionCommand, onActionCommand),
EV_WM_TIMER,
EV_WM_SIZE,
EV_WM_ACTIVATE,
EV_WM_LBUTTONDOWN,
EV_MESSAGE(WM_MEASUREITEM, EvMeasureItem),
EV_MESSAGE(WM_DRAWITEM, EvDrawItem),
EV_MESSAGE(TargetGoneMessage, EvTargetGone),
END_RESPONSE_TABLE;

namespace {

// The trigger events in combo order: item data is the index + 1.
struct TriggerEventEntry {
    const char8_t* name;
    UINT icon;
    char code;
};
// The codes do not follow the index: entry 0 has code 6, and entries 1 to 5 have 0, 1, 2, 4 and 5.
// selectedEventCode and eventCommandToCode spell out the same mapping, so a change here has to be
// made in both of them as well.
constexpr TriggerEventEntry triggerEvents[] = {
    {u8"布景的开头", 1020, 6}, {u8"鼠标点击", 1021, 0}, {u8"鼠标按下", 1022, 1},
    {u8"鼠标释放", 1023, 2},   {u8"鼠标进入", 1024, 4}, {u8"鼠标移出", 1025, 5},
};

// The icon's 24 pixels plus one above and one below; drawEventItem places the icon one pixel in
// from the top.
constexpr int itemHeight = 26;
constexpr int eventIconSide = 24;

// Set by the window constructed last and cleared by its destructor, so it is null while there is
// no pane.
TLedWindow* theClock = nullptr;

ProductionManager* manager() { return ProductionManager::instance(); }

// Null when there is no manager, and also when the manager does not implement SequencerLink;
// callers have to test it.
SequencerLink* link() { return dynamic_cast<SequencerLink*>(manager()); }

DesignElement* currentTarget()
{
    ProductionManager* m = manager();
    return m ? m->getTargetContainer() : nullptr;
}

StageSlateCore* stageCore()
{
    auto* m = dynamic_cast<StageProductionManager*>(manager());
    return m ? m->getStageCore() : nullptr;
}

struct Label {
    const char8_t* text;
    int x, y, w, h;
    DWORD align;
};
constexpr Label labels[] = {
    {u8"动作触发", 5, 2, 145, 16, SS_RIGHT}, {u8"当事件：", 5, 17, 145, 16, SS_RIGHT},
    {u8"发生在", 345, 2, 55, 16, SS_RIGHT},  {u8"演员上：", 345, 17, 55, 16, SS_RIGHT},
    {u8"秒", 698, 14, 84, 16, SS_LEFT},      {u8"动作：", 7, 39, 60, 16, SS_LEFT},
    {u8"应用到：", 67, 39, 90, 16, SS_LEFT},
};

} // namespace

// The default covers 20000, the first command, along with every number outside the range. The
// result is therefore always a code that triggerEvents contains.
char eventCommandToCode(int command)
{
    switch (command) {
    case 20001: return 0;
    case 20002: return 1;
    case 20003: return 2;
    case 20004: return 4;
    case 20005: return 5;
    default: return 6;
    }
}

// --- ActorObserverRef

ActorObserverRef::ActorObserverRef(SequencerWindow* window)
    : window_(window)
{
}

void ActorObserverRef::update(UpdateData* data)
{
    const std::int32_t kind = data->kind();
    if (kind == UpdateData::Gone) {
        // The element may go as part of its scene or production: what the manager shows
        // is asked once the announcement is over.
        ObserverRef::update(data);
        // Posted rather than sent: a sent message would run EvTargetGone inside the announcement,
        // while the element's owner may still be coming apart.
        window_->PostMessage(TargetGoneMessage);
        return;
    }
    // Only an addition names a script to select. The cast gives null for a subject that is not a
    // TargetedScript, and the rows are then rebuilt with no bar selected.
    const bool rebuild = kind == UpdateData::Added || kind == UpdateData::Removed;
    Script* select = nullptr;
    if (kind == UpdateData::Added)
        select = dynamic_cast<TargetedScript*>(data->subject());
    window_->refresh(rebuild, select);
    ObserverRef::update(data);
}

// --- SequencerWindow

SequencerWindow::SequencerWindow(TWindow* parent, TModule* module)
    : TWindow(parent, nullptr, module)
    , observer_(std::make_unique<ActorObserverRef>(this))
{
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP;
    Attr.ExStyle |= WS_EX_CLIENTEDGE;
    if (SequencerLink* l = link())
        l->setSequencerWindow(this);
    // The ruler has no size yet; layout places it, the list and the view when the first size
    // message arrives.
    timeScale_ = new TimeScale(this, 0, 0, 0, 0);
    scriptList_ = new ScriptList(this);
    scriptView_ = new ScriptView(this);
    // getTimeline goes through scriptView_, so this has to follow the creation of the view.
    getTimeline()->setHost(this);
    ScriptSlateCore::setSequencerTimeline(getTimeline());
    for (const Label& label : labels) {
        auto* text = new TStatic(this, -1, gbText(label.text).c_str(), label.x, label.y, label.w, label.h);
        // The alignment is read when the control's window is created, so it is added to the
        // attributes here, before that happens.
        text->Attr.Style |= label.align;
    }
    clock_ = new TLedWindow(this, 610, 5, 6, true, 0);
    theClock = clock_;
}

// The timeline, the clock pointer and the manager let go of this window before it is destroyed, so
// none of them can call into it while it goes. Each registration is cleared only if it still names
// this window, because a pane constructed later may have replaced it.
SequencerWindow::~SequencerWindow()
{
    if (GetHandle())
        KillTimer(SIM_TIMER_ID);
    if (ScriptSlateCore* timeline = getTimeline()) {
        timeline->setHost(nullptr);
        if (ScriptSlateCore::sequencerTimeline() == timeline)
            ScriptSlateCore::setSequencerTimeline(nullptr);
    }
    if (theClock == clock_)
        theClock = nullptr;
    if (SequencerLink* l = link(); l && l->getSequencerWindow() == this)
        l->setSequencerWindow(nullptr);
    // The window goes before the font, which drawEventItem may still select for as long as the
    // combo box exists.
    Destroy();
    observer_.reset();
    if (actionMenu_)
        DestroyMenu(actionMenu_);
    if (font_)
        DeleteObject(font_);
}

// Null until the constructor has made the view, which is why refresh and the destructor test the
// result.
ScriptSlateCore* SequencerWindow::getTimeline() const { return scriptView_ ? scriptView_->timeline() : nullptr; }

TLedWindow* SequencerWindow::clock() { return theClock; }
std::uint32_t SequencerWindow::lastTick_ = 0;


void SequencerWindow::GetWindowClass(WNDCLASSA& windowClass)
{
    TWindow::GetWindowClass(windowClass);
    // A window class takes a system colour in place of a brush as the colour's index plus one.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(std::uintptr_t(COLOR_BTNFACE + 1));
}

void SequencerWindow::SetupWindow()
{
    TWindow::SetupWindow();
    LOGFONT face;
    // 8 points at 96 dpi: the dialog font's size, readable for the Chinese names.
    face.lfHeight = -11;
    face.lfWeight = FW_NORMAL;
    std::strncpy(face.lfFaceName, "MS Sans Serif", sizeof face.lfFaceName - 1);
    font_ = CreateFontIndirect(&face);

    // The base SetupWindow has already run, so this child is created explicitly. The height of 200
    // includes the dropped-down list.
    eventCombo_ = new TComboBox(this, EventComboId, 155, 2, 180, 200, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED);
    eventCombo_->Attr.Style |= WS_VISIBLE;
    eventCombo_->Create();
    // Items without strings: the value passed is the item's data.
    for (std::uintptr_t data = 1; data <= std::size(triggerEvents); ++data)
        eventCombo_->AddString(reinterpret_cast<const char*>(data));
    eventCombo_->SetSelIndex(0);
}

int SequencerWindow::messageBox(const char8_t* text, const char8_t* caption, UINT type)
{
    // The texts are UTF-8 literals and are converted for the narrow-character MessageBox.
    return MessageBox(gbText(text).c_str(), gbText(caption).c_str(), type);
}

TWindow* SequencerWindow::stageWindow() const
{
    SequencerLink* l = link();
    return l ? l->stageWindowOfSequencer() : nullptr;
}

void SequencerWindow::invalidateStage()
{
    // Invalidated without erasing, since playback comes here on each timer tick and an erased
    // background would flicker.
    if (TWindow* stage = stageWindow(); stage && stage->GetHandle())
        stage->Invalidate(false);
}

ScriptTable* SequencerWindow::shownTable(DesignElement* target)
{
    return target ? target->findScriptTable(std::uint8_t(selectedEventCode())) : nullptr;
}

// --- events

char SequencerWindow::selectedEventCode()
{
    // No combo box yet, entry 0 and an empty selection (-1) all answer 6, the code of the first
    // entry.
    const int index = eventCombo_ ? eventCombo_->GetSelIndex() : 0;
    switch (index) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    case 4: return 4;
    case 5: return 5;
    default: return 6;
    }
}

int SequencerWindow::setEventFilter(char code)
{
    int index = -1;
    for (int i = 0; i < int(std::size(triggerEvents)); ++i)
        if (triggerEvents[i].code == code)
            index = i;
    if (eventCombo_)
        eventCombo_->SetSelIndex(index);
    // Setting a combo box selection from code sends no CBN_SELCHANGE, so the handler is called
    // directly. For a code without an entry the combo box is left empty, and the handler then
    // works with code 6.
    onEventSelected();
    return index;
}

void SequencerWindow::onEventSelected()
{
    // The stage's selection survives the change of event, which rebuilds its handles.
    int kind = SelectionNone;
    DesignElement* element = nullptr;
    Script* script = nullptr;
    StageSlateCore* core = stageCore();
    // Read before refresh, because the rebuild loses the selection that restoreSelection puts back
    // below.
    if (core)
        core->getSelectionKind(kind, element, script);
    if (ProductionManager* m = manager())
        m->setTriggerEvent(selectedEventCode());
    refresh(true, nullptr);
    // The cast passes null when the selected element is not an actor, such as a scene.
    if (core)
        core->restoreSelection(kind, dynamic_cast<Actor*>(element), script);
}

// Command 20003, for example, becomes code 2, which is found at index 3 and selected there.
void SequencerWindow::onTriggerEvent(UINT command) { setEventFilter(eventCommandToCode(int(command))); }


void SequencerWindow::enableTriggerEvent(TCommandEnabler& enabler)
{
    enabler.Enable(true);
    ProductionManager* m = manager();
    // The check mark follows the event the manager holds, not the combo box; with no manager
    // nothing is checked.
    const bool current = m && eventCommandToCode(int(enabler.GetId())) == m->getTriggerEvent();
    enabler.SetCheck(current ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
}

// --- rows

void SequencerWindow::refresh(bool rebuild, Script* select)
{
    DesignElement* target = currentTarget();
    // A rebuild empties both the timeline and the track list before filling either, so their rows
    // keep matching. With no target or no table they stay empty.
    if (rebuild) {
        ScriptTable* table = shownTable(target);
        if (ScriptSlateCore* timeline = getTimeline())
            timeline->clearAll();
        scriptList_->clearRows();
        if (table)
            fillTracks(table, select);
        // Done after the bars are in place, and also when there was no table, so the scrolling
        // fits an emptied timeline too.
        if (ScriptSlateCore* timeline = getTimeline())
            timeline->updateScrolling();
        if (target && table)
            if (ScriptSlateCore* timeline = getTimeline())
                timeline->repaint();
    } else {
        // A refresh can come before the child windows exist, hence the handle tests.
        if (scriptView_->GetHandle())
            scriptView_->Invalidate(true);
        if (scriptList_->GetHandle())
            scriptList_->Invalidate(true);
    }
    // The target box is repainted on both paths: a change to the element can alter its preview
    // without touching the rows.
    if (GetHandle())
        InvalidateRect(TRect(TargetBox), true);
}

TResult SequencerWindow::EvTargetGone(WPARAM, LPARAM)
{
    // A target chosen since then stays.
    if (!observer_->getSubject())
        if (ProductionManager* m = manager())
            m->setTargetContainer(nullptr);
    refresh(true, nullptr);
    return 0;
}

// Each group becomes one row, with the same index in the track list and on the timeline. A null
// select matches no script, so no bar is selected.
void SequencerWindow::fillTracks(ScriptTable* table, Script* select)
{
    ScriptSlateCore* timeline = getTimeline();
    int row = 0;
    for (ScriptGroup* group : table->groups()) {
        scriptList_->addRow(group);
        for (Script* script : group->scripts())
            if (std::unique_ptr<ScriptIcon> icon = createScriptIcon(timeline, script, row))
                timeline->addIcon(icon.release(), script == select);
        // Counted for every group, even one that yields no bar, since addRow has already used up a
        // line of the list for it.
        ++row;
    }
}

void SequencerWindow::Paint(HDC hdc, bool, TRect&)
{
    TDC dc(hdc);
    RECT box = TargetBox;
    dc.DrawEdge(box, BDR_RAISEDINNER, BF_RECT);
    DesignElement* target = currentTarget();
    if (!target)
        return;
    RECT inside{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2};
    ProductionManager* m = manager();
    Scene* scene = m ? m->getStage() : nullptr;
    // The box is filled with the stage's own background colour, so the preview stands on the same
    // ground as on the stage. Without a scene the pane's colour shows through.
    if (scene) {
        HBRUSH brush = CreateSolidBrush(scene->getBackgroundColour());
        dc.FillRect(inside, brush);
        DeleteObject(brush);
    }
    // TargetBox is 405, 2 to 555, 32; two pixels for the edge and one of margin on each side leave
    // 408, 5 to 552, 29, a preview of 144 by 24.
    const RECT preview{inside.left + 1, inside.top + 1, inside.right - 1, inside.bottom - 1};
    // An icon already on the stage draws itself. Without one, only a scene gets a preview, and for
    // any other element the box stays empty.
    if (ActorIcon* icon = findActorIcon(target))
        icon->drawPreview(dc, preview);
    else if (auto* shown = dynamic_cast<Scene*>(target))
        drawActorIconPreview(shown, dc, preview);
}

// --- selection and the action commands

Script* SequencerWindow::checkSelection()
{
    if (!currentTarget()) {
        messageBox(u8"请选择一个演员并重试。", u8"没有选择演员。", MB_ICONERROR);
        return nullptr;
    }
    ScriptSlateCore* timeline = getTimeline();
    const auto& selected = timeline->selection().selected();
    // Only the first selected bar counts when several are selected. An empty selection and an icon
    // that is not a ScriptIcon both end in the message below.
    auto* icon = selected.empty() ? nullptr : dynamic_cast<ScriptIcon*>(selected.front());
    Script* script = icon ? icon->getScript() : nullptr;
    if (!script)
        messageBox(u8"请选择一个动作并重试。", u8"没有选择动作", MB_ICONERROR);
    return script;
}

void SequencerWindow::newAction()
{
    ProductionManager* m = manager();
    Scene* scene = m ? m->getStage() : nullptr;
    if (!scene || scene->isEmpty()) {
        messageBox(u8"该布景当前为空，添加一个或多个演员后重试。\n使用“演员”菜单添加一个演员。\n\n有关动作的更多信息：\n"
                   u8"动作由演员来执行。你已试图创建一个动作但你没有创建任何演员来执行它。",
                   u8"布景没有演员", MB_ICONWARNING);
        return;
    }
    if (!currentTarget()) {
        messageBox(u8"请选择一个演员并重试。", u8"没有选择演员。", MB_ICONWARNING);
        return;
    }
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    // The menu of the previous call is kept until here, or until the destructor, so at most one
    // exists at a time.
    if (actionMenu_)
        DestroyMenu(actionMenu_);
    actionMenu_ = CreatePopupMenu();
    buildActionMenu(actionMenu_);
    // Without TPM_RETURNCMD the choice is not returned here but reaches the window as a WM_COMMAND
    // message.
    TrackPopupMenu(actionMenu_, 0, cursor.x, cursor.y, 0, GetHandle(), nullptr);
}

// Time -1 asks addScript to append after the last script of the group.
void SequencerWindow::onActionCommand(UINT command) { addScript(int(command), selectedEventCode(), -1); }

void SequencerWindow::addScript(int command, char eventCode, int time)
{
    DesignElement* owner = currentTarget();
    if (!owner)
        return;
    // Until it is released to the owner further down, the script belongs to this pointer, so every
    // early return deletes it.
    std::unique_ptr<Script> script = createScriptForCommand(owner, command);
    if (!script || !findsTarget(owner, *script))
        return;
    // An owner that does not accept this kind of action is not made the target; the script then
    // keeps whatever target it has.
    if (owner->acceptsActionKind(script->isTimed(), script->getKind()))
        script->setTarget(owner);
    ScriptTable* table = owner->findScriptTable(std::uint8_t(eventCode));
    ScriptGroup* group = table ? table->findOrCreateGroup(script.get()) : nullptr;

    std::int32_t start = 0, end = 0;
    if (time >= 0) {
        start = time;
        end = time + 1000;
        // Relies on the scripts being in time order. A time inside an existing script is refused;
        // otherwise the first script ending later bounds the new one. With scripts at 0 to 1000
        // and 3000 to 4000, time 2000 gives 2000 to 2999. With no later script the length stays
        // 1000 ms.
        if (group)
            for (Script* s : group->scripts()) {
                if (s->getStartTime() < time && time < s->getEndTime()) {
                    messageBox(u8"这里已有该类型的脚本。", u8"不能添加脚本", MB_ICONERROR);
                    return;
                }
                if (s->getEndTime() > time) {
                    end = s->getStartTime() - 1;
                    break;
                }
            }
    } else {
        // One millisecond after the last script: if that ends at 4000, the new one runs from 4001
        // to 5001. An empty or absent group starts at 0.
        start = group && !group->scripts().empty() ? group->scripts().back()->getEndTime() + 1 : 0;
        end = start + 1000;
    }
    script->setStartTime(start);
    script->setEndTime(end);

    // The owner takes the script over; the plain pointer is kept only to open the dialog and to
    // select the new bar.
    Script* filed = script.release();
    owner->addScript(std::uint8_t(eventCode), filed);
    // The trigger dialog may delete the script again (a cancelled new script).
    ObserverRef watch(filed);
    runActionTriggering(filed, true);
    // The pointer is passed on only if the watch still has its subject; a deleted script leaves
    // the rebuilt rows without a selection.
    refresh(true, watch.getSubject() ? filed : nullptr);
}

bool SequencerWindow::editTriggers(Script* script) { return runActionTriggering(script, false) == IDOK; }

int SequencerWindow::runActionTriggering(Script* script, bool isNew)
{
    return ActionTriggeringDialog(this, script, isNew, this).Execute();
}

int SequencerWindow::runSelectTarget(DesignElement*& chosen, int mode, Script* script)
{
    return SelectTargetDialog(this, &chosen, mode, script).Execute();
}

void SequencerWindow::editAction()
{
    Script* script = checkSelection();
    if (!script)
        return;
    // The watch outlives the editor call and tells afterwards whether the plain script pointer may
    // still be used.
    ObserverRef watch(script);
    if (ScriptIcon* icon = findScriptIcon(script))
        icon->edit(this, false);
    // The editor may have rebuilt the rows or deleted the script: the bar is looked up again.
    if (watch.getSubject())
        if (ScriptIcon* icon = findScriptIcon(script))
            icon->updateBoundsFromTimes();
}

void SequencerWindow::deleteAction()
{
    Script* script = checkSelection();
    DesignElement* target = currentTarget();
    ScriptTable* table = shownTable(target);
    if (!script || !target || !table)
        return;
    // The description is joined between converted literals without being converted itself, so it
    // has to be in the same encoding as they are.
    std::string description;
    script->description(description);
    const std::string text = gbText(u8"删除") + description + gbText(u8"？");
    if (MessageBox(text.c_str(), gbText(u8"删除动作").c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Observers are told while the script still exists, so they can look at it. The pane's own
    // observer may rebuild the rows at this point, with the script still in its table; the refresh
    // after the deletion is what removes its bar.
    UpdateData removing(script, UpdateData::Removed);
    target->notify(&removing);
    table->deleteScript(script);
    refresh(true, nullptr);
}

void SequencerWindow::changeTarget()
{
    Script* script = checkSelection();
    if (!script)
        return;
    // Only a TargetedScript has a target to change, so other kinds are turned away before the
    // chooser opens.
    if (!dynamic_cast<TargetedScript*>(script)) {
        messageBox(u8"不能为该类型的动作改变目标。", u8"不能改变目标", MB_ICONINFORMATION);
        return;
    }
    DesignElement* chosen = script->getTarget();
    // Cancelling, or confirming without a choice, leaves the script as it was.
    if (runSelectTarget(chosen, 2, script) == IDOK && chosen)
        setScriptTarget(chosen);
}

void SequencerWindow::setScriptTarget(DesignElement* newTarget)
{
    DesignElement* owner = currentTarget();
    Script* script = owner ? checkSelection() : nullptr;
    if (!owner || !script || !newTarget)
        return;
    // Tested before the script is detached, so a refusal leaves the table unchanged.
    if (!newTarget->acceptsActionKind(script->isTimed(), script->getKind())) {
        messageBox(u8"你不能在选择的对象上执行该类型的动作。", u8"不能设置目标", MB_ICONERROR);
        return;
    }
    ScriptTable* table = shownTable(owner);
    if (!table)
        return;
    // Read while the script is still in its table, for use when it is added again.
    DesignElement* trigger = script->getTriggerActor();
    // The table announces the removal to the old target and the addition to the new one.
    if (!table->detachScript(script))
        return;
    // From the detachment until addScript below the script is in no table, so no return may come
    // in between.
    if (script->targetsActor())
        script->setTarget(newTarget);
    // It goes back into the owner's table: a new target changes what the script acts on, not which
    // element lists it. The owner stands in when there is no trigger actor.
    table->addScript(script, trigger ? trigger : owner, true);
    refresh(true, script);
}

void SequencerWindow::selectTargetActor()
{
    DesignElement* chosen = currentTarget();
    if (runSelectTarget(chosen, 1, nullptr) == IDOK) {
        if (ProductionManager* m = manager())
            m->setTargetContainer(chosen);
        if (StageSlateCore* core = stageCore()) {
            // A chosen element that is not an actor is passed on as null.
            core->restoreSelection(SelectionActor, dynamic_cast<Actor*>(chosen), nullptr);
            core->refresh();
        }
    }
    // Runs after a cancelled choice too, so the keyboard focus goes to the stage either way.
    if (TWindow* stage = stageWindow(); stage && stage->GetHandle())
        stage->SetFocus();
}

// --- messages

void SequencerWindow::layout(int width, int height)
{
    constexpr UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    // The ruler fills 36 to 56, where the list and the view begin, and the list's 5 plus 150 meets
    // their left edge at 155. The margins are 5 pixels at the right and 2 at the bottom: a pane of
    // 800 by 300 gives a view of 640 by 242.
    timeScale_->SetWindowPos(nullptr, 155, 36, width - 160, 20, flags);
    scriptView_->SetWindowPos(nullptr, 155, 56, width - 160, height - 58, flags);
    scriptList_->SetWindowPos(nullptr, 5, 56, 150, height - 58, flags);
    timeScale_->Invalidate(true);
    scriptList_->Invalidate(true);
}

void SequencerWindow::EvSize(UINT sizeType, const TSize& size)
{
    TWindow::EvSize(sizeType, size);
    layout(size.cx, size.cy);
}

void SequencerWindow::EvActivate(UINT active, bool minimized, HWND other)
{
    TWindow::EvActivate(active, minimized, other);
    // Windows sends WM_ACTIVATE to top-level windows, so the view, being a child, hears of it only
    // if it is handed on.
    if (scriptView_)
        scriptView_->EvActivate(active, minimized, other);
}

void SequencerWindow::EvLButtonDown(UINT, const TPoint& point)
{
    // The right and bottom edges are outside, as usual for a RECT: x 554 is a hit, 555 is not.
    if (point.x >= TargetBox.left && point.x < TargetBox.right && point.y >= TargetBox.top && point.y < TargetBox.bottom)
        selectTargetActor();
}

TResult SequencerWindow::EvMeasureItem(WPARAM, LPARAM item)
{
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(item);
    if (!measure)
        return 0;
    // Decided by control type rather than by eventCombo_'s window, because the combo box asks for
    // its item height while it is still being created.
    if (measure->CtlType == ODT_COMBOBOX) {
        measure->itemHeight = itemHeight;
        return TRUE;
    }
    if (measure->CtlType == ODT_LISTBOX)
        return DefaultProcessing();
    return 0;
}

TResult SequencerWindow::EvDrawItem(WPARAM, LPARAM item)
{
    auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(item);
    // Only the event combo box is drawn here; 0 reports any other item as not handled.
    if (!draw || draw->CtlID != UINT(EventComboId))
        return 0;
    drawEventItem(*draw);
    return TRUE;
}

void SequencerWindow::drawEventItem(DRAWITEMSTRUCT& item)
{
    TDC dc(item.hDC);
    RECT rect = item.rcItem;
    dc.FillRect(rect, GetSysColorBrush((item.itemState & ODS_SELECTED) ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const bool focused = item.itemState & ODS_FOCUS;
    if (focused)
        dc.DrawFocusRect(rect);
    const COLORREF oldColour = dc.SetTextColor(GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    // Item data is the entry's index plus one, so 1 to 6 are valid. Any other value gets the
    // background but neither text nor icon.
    const bool known = item.itemData >= 1 && item.itemData <= std::size(triggerEvents);
    const std::string name = known ? gbText(triggerEvents[item.itemData - 1].name) : std::string();
    HGDIOBJ oldFont = font_ ? dc.SelectObject(font_) : nullptr;
    // The text starts at 30, clear of the icon, which covers 1 to 25.
    RECT text{rect.left + 30, rect.top, rect.right, rect.bottom};
    dc.DrawText(name.c_str(), int(name.size()), text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // The device context belongs to the control, so colour, mode and font are put back as they
    // were. A font left selected could not be deleted properly in the destructor.
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
    if (oldFont)
        dc.SelectObject(oldFont);
    if (known)
        if (HICON icon = LoadIcon(programInstance(), triggerEvents[item.itemData - 1].icon))
            DrawIconEx(item.hDC, rect.left + 1, rect.top + 1, icon, eventIconSide, eventIconSide);
}

void SequencerWindow::help() { showDialogHelp(HELP_CONTEXT, 110); }
