/*
 * Keeps a bar's pixel bounds and its script's times in step, in both directions. From script to
 * bar, spanTimes turns the start and end times into left and right, at construction and again when
 * update hears of a change. From bar to script, drawDragFeedback draws the drag frames and finally
 * hands the offset to applyGeometry, which fits it into allowedRange, moves the bar, reads the new
 * times off its edges and records the change for undo. onCommand runs the menu; what it calls may
 * delete the icon, so it holds a copy of alive_ and tests that before touching a member again.
 */
#include "sequencer/icons/ScriptIcon.h"

#include "framework/ObjectFactory.h"
#include "framework/observers/UpdateData.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/undo/ChangeManager.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/Script.h"
#include "model/scripts/TargetedScript.h"
#include "model/tree/GeometryChanges.h"
#include "platform/owl/Window.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "sequencer/core/ScriptSlateCore.h"
#include "sequencer/core/TimelineHost.h"
#include "sequencer/core/TimelineScale.h"
#include "slate/core/SlateGlobals.h"
#include "slate/core/WindowServices.h"
#include "slate/menus/KrMenu.h"

#include <algorithm>

TAVU_REGISTER_CLASS(ScriptIcon)

std::int32_t ScriptIcon::storedValue1 = 3;
std::int32_t ScriptIcon::storedValue2 = 16;

namespace {

ScriptSlateCore* timelineOf(KrSlateCore* core)
{
    return dynamic_cast<ScriptSlateCore*>(core);
}

// A core that is null or no script timeline falls back to the scale's own scene length, so the
// drag limits can be computed without one.
int sceneEndOf(KrSlateCore* core)
{
    ScriptSlateCore* timeline = timelineOf(core);
    return timeline ? timeline->sceneEndTime() : TimelineScale::sceneLength();
}

int timeAt(KrSlateCore* core, int x)
{
    ScriptSlateCore* timeline = timelineOf(core);
    return timeline ? timeline->pixelsToTime(x) : TimelineScale::toTime(x);
}

// The earliest time drawn at the pixel: a bar put there and drawn again from its script's
// times stands where it was put (times truncate to pixels).
int firstTimeAt(KrSlateCore* core, int x)
{
    int t = timeAt(core, x);
    // Turning a pixel into a time can land just short of it. If 10 time units took 3 pixels, pixel
    // 2 would give 2 x 10 / 3 = 6, but 6 draws at 6 x 3 / 10 = 1; one step on, 7 draws at 2. The
    // INT32_MAX test ends the search before t could overflow.
    while (TimelineScale::toPixels(t) < x && t < INT32_MAX)
        ++t;
    return t;
}

} // namespace

ScriptIcon::ScriptIcon(KrSlateCore* core, Script* script, int top)
    : IconObserver(core, script, RECT{0, 0, 10, 10}, nullptr)
{
    // Replaces the left and right of the placeholder rectangle. spanTimes is not virtual, so it
    // does the same during construction as later.
    spanTimes(true);
    bounds_.top = top;
    bounds_.bottom = top + TimelineScale::RowHeight;
}

ScriptIcon::ScriptIcon(ObjInputStream& in)
    : IconObserver(in)
{
}

// A command still running holds its own copy of the pointer, so it can read this false after the
// icon's memory is released.
ScriptIcon::~ScriptIcon()
{
    *alive_ = false;
}

void ScriptIcon::write(ObjOutputStream& out)
{
    IconObserver::write(out);
    out << storedValue1 << storedValue2;
    writeObjectRef(out, getScript());
}

// Takes the fields in the order write puts them; the two must change together or stored icons no
// longer load.
Pobject* ScriptIcon::read(ObjInputStream& in)
{
    IconObserver::read(in);
    in >> storedValue1 >> storedValue2;
    Script* script = nullptr;
    readScriptRef(in, script);
    // A missing reference keeps the present subject, and a script that is already the subject is
    // not set again.
    if (script && script != getSubject())
        setSubject(script);
    return this;
}

// Null when there is no subject or it is not a Script; the methods here test for that before using
// the times.
Script* ScriptIcon::getScript()
{
    return dynamic_cast<Script*>(getSubject());
}

int ScriptIcon::buildContextMenu(HMENU menu)
{
    AppendMenu(menu, MF_STRING, ScriptPropertiesCommand, gbText(u8"属性").c_str());
    AppendMenu(menu, MF_STRING, ScriptTriggersCommand, gbText(u8"触发").c_str());
    AppendMenu(menu, MF_SEPARATOR, 0, "");
    AppendMenu(menu, MF_STRING, ScriptDeleteCommand, gbText(u8"删除").c_str());
    return 1;
}

int ScriptIcon::onMenuCommand(KrSlateCore* core, KrMenu* menu)
{
    // Without a menu the command is -1, which matches none of the bar's ids and so reaches the
    // base class.
    return onCommand(core, menu ? menu->contextManager()->getLastId() : -1);
}

int ScriptIcon::onCommand(KrSlateCore* core, int command)
{
    Script* script = getScript();
    if (!script)
        return IconUnchanged;
    ScriptSlateCore* timeline = timelineOf(core);
    TimelineHost* host = timeline ? timeline->host() : nullptr;
    // Copied into a local because alive_ itself goes with the icon.
    const std::shared_ptr<const bool> alive = lifeToken();
    switch (command) {
    case ScriptPropertiesCommand: {
        TWindow* window = core && core->services() ? core->services()->getWindow() : nullptr;
        const bool confirmed = edit(window, false);
        // Tested before the dialog's answer: even a cancelled edit may come back to a deleted
        // icon, and updateBoundsFromTimes is a call on it.
        if (!*alive)
            return IconDeletedItself;
        if (!confirmed)
            return IconUnchanged;
        updateBoundsFromTimes();
        return IconChanged;
    }
    case ScriptTriggersCommand:
        if (!dynamic_cast<TargetedScript*>(script)) {
            if (core)
                core->messageBox(gbText(u8"你不能修改该效果的触发详细资料。").c_str(), gbText(u8"触发详细资料").c_str(),
                                 MB_ICONINFORMATION);
            return IconUnchanged;
        }
        // A false answer from editTriggers does not prove that the icon survived, so the flag
        // decides here as well.
        if (!host || !host->editTriggers(script))
            return *alive ? IconUnchanged : IconDeletedItself;
        host->refresh(true, nullptr);
        return *alive ? IconChanged : IconDeletedItself;
    case ScriptDeleteCommand:
        if (!host)
            return IconUnchanged;
        host->deleteAction();
        return IconDeletedItself;
    default: return IconObserver::onCommand(core, command);
    }
}

void ScriptIcon::reshapeByHandle(RECT& r, int handle, int dx, int)
{
    const LONG maxX = TimelineScale::toPixels(sceneEndOf(getSlateCore()));
    LONG left = r.left, right = r.right;
    if (handle == 7) {
        left += dx;
        if (left > right)
            left = right;
    } else if (handle == 8) {
        right += dx;
        if (right < left)
            right = left;
    }
    left = std::max<LONG>(left, 0);
    right = std::min(right, maxX);
    r.left = left;
    // Restores the minimum width after both limits. With left 40, a right of 41 fails 40 < 40 and
    // becomes 42, while a right of 42 passes 40 < 41 and stays.
    r.right = left < right - 1 ? right : left + 2;
}

int ScriptIcon::drawDragFeedback(TDC& dc, const POINT&, UINT, int oldDx, int, int newDx, int, int flags)
{
    KrSlateCore* core = getSlateCore();
    if (!core || core->selection().count() == 0)
        return 0;
    RECT range;
    allowedRange(range);
    auto frameAt = [&](int dx) {
        RECT frame;
        getBounds(frame);
        if (activeHandle != 0)
            reshapeByHandle(frame, activeHandle, dx, 0);
        else
            frame = {frame.left + dx, frame.top, frame.right + dx, frame.bottom};
        frame.left = std::max(frame.left, range.left);
        frame.right = std::min(frame.right, range.right);
        return frame;
    };
    // XOR drawing removes a frame when it is drawn a second time, so the old offset must give
    // exactly the frame drawn before. Applying comes last because applyGeometry moves the bounds
    // that frameAt starts from.
    if (flags & FeedbackEraseOld)
        core->drawFocusRect(dc, frameAt(oldDx), 1);
    if (flags & FeedbackDrawNew)
        core->drawFocusRect(dc, frameAt(newDx), 1);
    if (flags & FeedbackApply)
        applyGeometry(dc, newDx, 0);
    return 0;
}

void ScriptIcon::applyMove(TDC& dc, int dx, int) { applyGeometry(dc, dx, 0); }

bool ScriptIcon::setSelected(bool selected)
{
    const bool old = IconObserver::setSelected(selected);
    redraw();
    return old;
}

UINT ScriptIcon::getCapabilities()
{
    return IconObserver::getCapabilities() & ~UINT(IconHandlesOutside);
}

void ScriptIcon::update(UpdateData* data)
{
    // The first redraw is for the place the bar leaves, the second for the place it takes.
    if (data->kind() == UpdateData::Changed && getScript()) {
        redraw();
        spanTimes(false);
        redraw();
    }
    IconObserver::update(data);
}

// Does nothing here; the properties command calls it after a confirmed edit, and a subclass that
// has to follow the new times overrides it.
void ScriptIcon::updateBoundsFromTimes() {}

void ScriptIcon::spanTimes(bool atLeastTwoPixels)
{
    Script* script = getScript();
    if (!script)
        return;
    bounds_.left = TimelineScale::toPixels(script->getStartTime());
    bounds_.right = TimelineScale::toPixels(script->getEndTime());
    // Start and end both at pixel 50 give 50 >= 49, so right becomes 52; an end at pixel 51 gives
    // 50 >= 50 and also becomes 52.
    if (atLeastTwoPixels && bounds_.left >= bounds_.right - 1)
        bounds_.right = bounds_.left + 2;
}

// Without a script, or without a linked neighbour on a side, that side is bounded by 0 or the
// scene's end.
void ScriptIcon::allowedRange(RECT& out)
{
    int lo = 0;
    int hi = sceneEndOf(getSlateCore());
    if (Script* script = getScript()) {
        if (Script* previous = script->getPrevious())
            lo = previous->getEndTime();
        if (Script* next = script->getNext())
            hi = next->getStartTime();
    }
    out = {TimelineScale::toPixels(lo), bounds_.top, TimelineScale::toPixels(hi), bounds_.bottom};
}

// Takes the span as already moved by dx and returns dx less the part that sticks out. A bar at 10
// to 30 dragged by -20 arrives as -10 to 10; with a room of 0 to 200, d = -20 + 10 = -10 and the
// bar lands at 0 to 20.
int ScriptIcon::offsetWithinRange(LONG left, LONG right, int dx)
{
    if (left >= right - 1)
        right = left + 2;
    RECT range;
    allowedRange(range);
    int d = dx;
    if (left <= range.left)
        d += range.left - left;
    if (right >= range.right)
        d += range.right - right;
    return d;
}

void ScriptIcon::applyGeometry(TDC& dc, int dx, int)
{
    Script* script = getScript();
    if (!script)
        return;
    LONG left = bounds_.left;
    // A script whose times are equal counts as having no width: the pixels its bar is drawn with
    // are not duration.
    LONG right = script->getStartTime() == script->getEndTime() ? left : bounds_.right;
    switch (activeHandle) {
    case 7:
        left += dx;
        if (left >= right)
            left = right;
        break;
    case 8:
        right += dx;
        if (right <= left)
            right = left + 1;
        break;
    default:
        left += dx;
        right += dx;
        break;
    }
    // The left and right worked out above only serve to correct the offset; the bar itself is
    // moved by moveBy.
    const int d = offsetWithinRange(left, right, dx);
    moveBy(dc, d, 0, true, true);

    KrSlateCore* core = getSlateCore();
    // The times are read from the moved bounds, so this must follow moveBy. Both are taken before
    // the first setter runs, since that may already affect the icon.
    const int start = firstTimeAt(core, bounds_.left);
    const int end = firstTimeAt(core, bounds_.right);
    const std::int32_t oldStart = script->getStartTime(), oldEnd = script->getEndTime();
    // The script's announcements may reach anything: the icon is not touched from here on.
    script->setStartTime(start);
    script->setEndTime(end);
    // Compares and records what the script holds after the setters, not what was asked for, so
    // undo matches its real state. A drag that changes neither time leaves no undo step.
    if (script->getStartTime() != oldStart || script->getEndTime() != oldEnd)
        ChangeManager::instance()->record(
            std::make_unique<TimeSpanChange>(script, oldStart, oldEnd, script->getStartTime(), script->getEndTime()));
    if (ProductionManager* manager = ProductionManager::instance())
        manager->setCurrentTime(manager->getCurrentTime());
}

// Acts as the gate an override passes before opening its dialog: true means a target exists, not
// that anything was edited. A missing script is refused with the same message.
bool ScriptIcon::edit(TWindow* parent, bool)
{
    Script* script = getScript();
    if (script && script->getTarget())
        return true;
    MessageBox(parent ? parent->GetHandle() : nullptr,
               gbText(u8"在试图编辑该动作的属性前请指派一个目标演员给它。\n\n要指派一个目标演员则右击动作并点击“触发”，然后点击“修改目标...”。"),
               gbText(u8"无目标演员"), MB_ICONERROR);
    return false;
}
