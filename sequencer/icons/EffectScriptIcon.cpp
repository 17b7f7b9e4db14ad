/*
 * Shows one phase of a text effect as a bar and turns drags on it into new times for the linked
 * phase scripts. allowedRange gives the limits of a drag in pixels, and applyGeometry converts the
 * resulting edges to times and writes them to the scripts, whose previous and next links tie the
 * phases together. The menu methods pass the script's actor and phase on to TextEffectActorIcon.
 */
#include "sequencer/icons/EffectScriptIcon.h"

#include "framework/ObjectFactory.h"
#include "model/manager/ProductionManager.h"
#include "model/actors/TextEffectActor.h"
#include "model/scripts/EffectScript.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/Cursor.h"
#include "platform/win32/MessageBox.h"
#include "sequencer/core/ScriptSlateCore.h"
#include "sequencer/core/TimelineScale.h"
#include "slate/core/KrSlateCore.h"
#include "slate/core/SlateGlobals.h"
#include "slate/menus/KrMenu.h"
#include "slate/menus/KrMenuContextMgr.h"
#include "stage/icons/TextEffectActorIcon.h"

#include <cstdint>
#include <string>

TAVU_REGISTER_CLASS(EffectScriptIcon)

namespace {

constexpr std::int32_t longestScene = 600000;

// The durations of the phases before the script.
std::int64_t precedingDurations(Script* script)
{
    // For a third phase preceded by phases of 2000 and 1500, the sum is 3500. The first phase
    // gives 0.
    std::int64_t sum = 0;
    for (Script* p = script->getPrevious(); p; p = p->getPrevious())
        sum += std::int64_t(p->getEndTime()) - p->getStartTime();
    return sum;
}

int timeAt(KrSlateCore* core, int x)
{
    // The core's own conversion is used when it is a script timeline. A null core or one of
    // another type falls back to the shared scale.
    auto* timeline = dynamic_cast<ScriptSlateCore*>(core);
    return timeline ? timeline->pixelsToTime(x) : TimelineScale::toTime(x);
}

} // namespace

EffectScriptIcon::EffectScriptIcon(KrSlateCore* core, Script* script, int top)
    : TargetedScriptIcon(core, script, top)
{
}

EffectScriptIcon::EffectScriptIcon(ObjInputStream& in)
    : TargetedScriptIcon(in)
{
}

int EffectScriptIcon::buildContextMenu(HMENU menu)
{
    auto* effect = dynamic_cast<EffectScript*>(getScript());
    if (!effect)
        return 0;
    if (effect->getPhase() == ViewPhase) {
        // The box has no owner window, so MB_TASKMODAL is what blocks the thread's other windows
        // while it is open.
        MessageBox(nullptr,
                   gbText(u8"到达和离开效果之间的时间是演员保持固定的时候，如此别人在播放你的影片时它能被轻易地查看。该阶段也被称为“查看阶段”。\n\n没有效果会被应用到查看阶段。"),
                   gbText(u8"查看阶段效果"), MB_ICONINFORMATION | MB_TASKMODAL);
        return 0;
    }
    return TextEffectActorIcon::buildEffectMenu(menu, effect->getTextEffectActor(), effect->getPhase());
}

int EffectScriptIcon::onMenuCommand(KrSlateCore* core, KrMenu* menu)
{
    auto* effect = dynamic_cast<EffectScript*>(getScript());
    if (!effect || !menu)
        return IconUnchanged;
    // No member is touched after this call, because applying the effect may remove this bar.
    return TextEffectActorIcon::applyEffect(core, menu->contextManager()->getLastId(), effect->getTextEffectActor(),
                                            effect->getPhase());
}

void EffectScriptIcon::setCursorForHandle(const POINT& point)
{
    KrSlateCore* core = getSlateCore();
    // The right and bottom edges are exclusive, as is usual for a RECT.
    if (core && point.x >= bounds_.left && point.x < bounds_.right && point.y >= bounds_.top && point.y < bounds_.bottom)
        core->setSystemCursor(IDC_SIZEWE);
    else
        TargetedScriptIcon::setCursorForHandle(point);
}

void EffectScriptIcon::allowedRange(RECT& out)
{
    Script* script = getScript();
    if (!script) {
        TargetedScriptIcon::allowedRange(out);
        return;
    }
    ProductionManager* manager = ProductionManager::instance();
    Scene* scene = manager ? manager->getStage() : nullptr;
    const std::int64_t sceneEnd = scene ? TimelineScale::sceneLength() : longestScene;
    std::int64_t lo = 0, hi = sceneEnd;
    switch (activeHandle) {
    case 0:
        // Moving carries the earlier phases along, so this bar must leave room for them: with 3500
        // before it, it cannot start before 3500. The upper limit is the fixed longest scene, not
        // the present scene's end.
        lo = precedingDurations(script);
        hi = longestScene;
        break;
    case 7:
        // The left edge can go back as far as the previous phase's start, using up that phase, and
        // forward to this phase's own end.
        lo = script->getPrevious() ? script->getPrevious()->getStartTime() : 0;
        hi = script->getEndTime();
        break;
    case 8:
        lo = script->getStartTime();
        // The right edge can use up the next phase. The last phase has none and stops at the
        // scene's end.
        hi = script->getNext() ? script->getNext()->getEndTime() : sceneEnd;
        break;
    default: break;
    }
    out = {TimelineScale::toPixels(std::int32_t(lo)), bounds_.top, TimelineScale::toPixels(std::int32_t(hi)),
           bounds_.bottom};
}

void EffectScriptIcon::applyGeometry(TDC& dc, int dx, int)
{
    Script* script = getScript();
    if (!script)
        return;
    LONG left = bounds_.left;
    LONG right = bounds_.right;
    switch (activeHandle) {
    case 7:
        // The dragged left edge cannot pass the right one, while the right edge below stays at
        // least one pixel beyond the left.
        left = std::min(left + dx, right);
        break;
    case 8:
        right = std::max(right + dx, left + 1);
        break;
    default:
        left += dx;
        right += dx;
        break;
    }
    // From here on the limited offset d is used, not the raw dx.
    const int d = offsetWithinRange(left, right, dx);

    KrSlateCore* core = getSlateCore();
    const int handle = activeHandle;
    if (handle != 7 && handle != 8) {
        // The effect moves with its first phase; the bars follow the announcements.
        const std::int64_t start = timeAt(core, bounds_.left + d);
        Script* first = script;
        while (first->getPrevious())
            first = first->getPrevious();
        // The start wanted for this phase is turned into one for the first phase: dropped at 5000
        // with 3500 before it, the effect starts at 1500. A negative result becomes 0.
        first->setStartTime(std::int32_t(std::max<std::int64_t>(0, start - precedingDurations(script))));
    } else {
        // Has to come first, since the two times below are read from the moved bounds.
        moveBy(dc, d, 0, true, true);
        const int start = timeAt(core, bounds_.left);
        const int end = timeAt(core, bounds_.right);
        Script* next = handle == 8 ? script->getNext() : nullptr;
        // Saved before this phase's times change and set again afterwards, so the next phase keeps
        // its end and only its length gives way.
        const std::int32_t nextEnd = next ? next->getEndTime() : 0;
        script->setStartTime(start);
        script->setEndTime(end);
        if (next)
            next->setEndTime(nextEnd);
    }
    // Sets the current time to the value it already has. This comes last so that the manager
    // handles it with the scripts' new times in place.
    if (ProductionManager* manager = ProductionManager::instance())
        manager->setCurrentTime(manager->getCurrentTime());
}

void EffectScriptIcon::drawValueLabel(TDC& dc)
{
    // The label is the script's description; without a script nothing is drawn.
    if (Script* script = getScript()) {
        std::string description;
        script->description(description);
        drawLabelText(dc, description);
    }
}
