/*
 * Paints the timeline and turns positions on it into times. Logical x is time at the
 * TimelineScale, so a point converts to milliseconds without regard to scrolling, once it is in
 * logical coordinates. Scripts are not made here: a menu command goes to the host with the event
 * and the time. The scene and the current time are asked of the production manager whenever they
 * are needed, so a missing scene is a normal state.
 */
#include "sequencer/core/ScriptSlateCore.h"

#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/manager/ProductionManager.h"
#include "platform/gdi/Dc.h"
#include "platform/owl/InputDialog.h"
#include "platform/owl/Validators.h"
#include "platform/text/Gb2312.h"
#include "sequencer/core/ActionMenu.h"
#include "sequencer/core/TimelineHost.h"
#include "sequencer/core/TimelineScale.h"
#include "slate/core/WindowServices.h"
#include "slate/icons/Icon.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr COLORREF timelineBackground = RGB(180, 180, 200);
constexpr COLORREF secondShadow = RGB(150, 150, 170);
constexpr COLORREF secondLine = RGB(200, 200, 240);
constexpr RECT backgroundArea{0, 0, 32000, 10000};
// How far a bar's drawing reaches outside its bounds (its shadow).
constexpr LONG barReach = 8;

// Refers to a core without owning it; the core's destructor clears the pointer.
ScriptSlateCore* registeredTimeline = nullptr;

bool hasScene()
{
    ProductionManager* manager = ProductionManager::instance();
    return manager && manager->getStage();
}

// One vertical line per whole second from first to last, at the second's pixel + shift.
void drawSecondLines(TDC& dc, const RECT& view, int first, int last, COLORREF colour, int shift)
{
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = dc.SelectObject(pen);
    // For 3000 ms toPixels gives 240, so a shift of -1 draws at 239 and a shift of 0 at 240.
    for (int s = first; s <= last; s += TimelineScale::MsPerSecond) {
        const int x = TimelineScale::toPixels(s) + shift;
        dc.MoveTo(x, view.top);
        dc.LineTo(x, view.bottom);
    }
    // The pen must leave the device context before it is deleted, as GDI does not delete a pen
    // that is still selected.
    dc.SelectObject(old);
    DeleteObject(pen);
}

} // namespace

ScriptSlateCore::ScriptSlateCore()
{
    scrollable_ = true;
    backgroundColour_ = timelineBackground;
}

ScriptSlateCore::~ScriptSlateCore()
{
    // The test keeps the end of some other core from unregistering the sequencer's own.
    if (registeredTimeline == this)
        registeredTimeline = nullptr;
}

void ScriptSlateCore::write(ObjOutputStream& out)
{
    // read takes the values back in this same order, so a change here needs the same change there
    // and alters the stored format.
    KrSlateCore::write(out);
    out << originPixels_ << originTime_;
}

Pobject* ScriptSlateCore::read(ObjInputStream& in)
{
    KrSlateCore::read(in);
    // The icons the slate's form holds come first.
    resetIconList(icons_);
    // Restores the icons before the two origin values. The origin goes into the fields without
    // scrolling; moving the view is left to setOrigin.
    readPointerArray(in, &icons_);
    attachIcons();
    in >> originPixels_ >> originTime_;
    return this;
}

bool ScriptSlateCore::buildContextMenu(HMENU menu, int, int)
{
    buildActionMenu(menu);
    return true;
}

void ScriptSlateCore::handleMenuCommand(int command, int x, int)
{
    // An x of 120 places the new script at 1500 ms. Without a host the command does nothing.
    if (host_)
        host_->addScript(command, host_->selectedEventCode(), pixelsToTime(x));
}

void ScriptSlateCore::EvLButtonDblClk(UINT flags, POINT& point)
{
    // The band is measured in the window, before the scroll offset.
    if (point.y >= TimeInputBand) {
        KrSlateCore::EvLButtonDblClk(flags, point);
        return;
    }
    askForTime();
}

// Offers the current time for editing and hands the answer to the manager. The validator holds it
// between 0 and the scene's end; cancelling leaves the time as it was.
void ScriptSlateCore::askForTime()
{
    ProductionManager* manager = ProductionManager::instance();
    if (!manager)
        return;
    // Room for eight digits and the closing zero.
    char buffer[9] = {};
    std::snprintf(buffer, sizeof buffer, "%d", int(manager->getCurrentTime()));
    TInputDialog dialog(services_ ? services_->getWindow() : nullptr, gbText(u8"设置当前时间").c_str(),
                        gbText(u8"输入以毫秒为单位的时间").c_str(), buffer, int(sizeof buffer), nullptr,
                        new TRangeValidator(0, sceneEndTime()));
    // The same buffer serves each round, so an answer that does not begin with a number reopens
    // the box with that buffer.
    while (dialog.Execute() == IDOK) {
        int ms = 0;
        if (std::sscanf(buffer, "%d", &ms) == 1) {
            manager->setCurrentTime(ms);
            return;
        }
    }
}

void ScriptSlateCore::getIconsBounds(RECT& rect)
{
    KrSlateCore::getIconsBounds(rect);
    // The width becomes the whole scene, wherever the bars lie; top and bottom stay as the base
    // class measured them.
    if (hasScene()) {
        rect.left = 0;
        rect.right = TimelineScale::toPixels(sceneEndTime());
    }
}

void ScriptSlateCore::getExtent(SIZE& size)
{
    if (!hasScene()) {
        size = {200, 10};
        return;
    }
    // The height comes from the icons' lower edge and the width from the scene, so the scroll
    // range covers time that has no bars.
    RECT bounds{0, 0, 0, 0};
    getIconsBounds(bounds);
    size = {TimelineScale::toPixels(sceneEndTime()), bounds.bottom};
}

void ScriptSlateCore::paintContents(TDC& dc, bool, const RECT& clip)
{
    HBRUSH brush = CreateSolidBrush(backgroundColour_);
    dc.FillRect(backgroundArea, brush);
    DeleteObject(brush);

    // The client rectangle is in device pixels; DPtoLP adds the scroll offset, so the lines below
    // are placed in scene time.
    RECT view = services_ ? services_->clientRect() : RECT{};
    dc.DPtoLP(view);
    // The first whole second strictly right of the view's left edge.
    int first = pixelsToTime(view.left);
    // A left edge at 1250 ms gives 1250 + 750 = 2000. An edge exactly on 1000 also gives 2000.
    first += TimelineScale::MsPerSecond - first % TimelineScale::MsPerSecond;
    // Goes a little beyond the right edge so that no visible second is missed, and stops at the
    // scene's end. A view 800 pixels wide spans 10000 ms, so with first at 2000 the limit is 13000
    // or the scene's end if that is earlier.
    const int last = std::min(sceneEndTime(), pixelsToTime(view.right - view.left) + first + TimelineScale::MsPerSecond);
    if (first <= last) {
        // The shadow lines go first, so the bright lines stay on top.
        drawSecondLines(dc, view, first, last, secondShadow, -1);
        drawSecondLines(dc, view, first, last, secondLine, 0);
    }
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    // Only the bars that meet the update area, with the shadows and frames about them.
    for (Icon* icon : icons_) {
        RECT b;
        icon->getBounds(b);
        const RECT reach{b.left - barReach, b.top - barReach, b.right + barReach, b.bottom + barReach};
        // Strict comparisons leave out a bar whose enlarged bounds merely touch the update area.
        if (icon->isVisible() && std::max(reach.left, clip.left) < std::min(reach.right, clip.right) &&
            std::max(reach.top, clip.top) < std::min(reach.bottom, clip.bottom))
            icon->draw(dc, &clip, 0);
    }
    dc.SetBkMode(oldMode);
}

void ScriptSlateCore::setupWindow()
{
    KrSlateCore::setupWindow();
    setScrollUnits(1, 1);
}

// Keeps the origin in both units, then moves the view if it can scroll. Without a scroller the
// origin is just stored and the slate refreshed.
void ScriptSlateCore::setOrigin(int ms)
{
    originTime_ = ms;
    originPixels_ = TimelineScale::toPixels(ms);
    if (services_ && services_->hasScroller()) {
        // The scene's length may have changed since the range was fitted.
        updateScrolling();
        // The vertical scroll position stays: the logical point at the view's top left.
        POINT position{0, 0};
        if (TDC* dc = services_->getDC())
            dc->DPtoLP(&position);
        services_->scrollTo({originPixels_, position.y});
    }
    refresh();
}

int ScriptSlateCore::pixelsToTime(int x)
{
    return TimelineScale::toTime(x);
}

int ScriptSlateCore::sceneEndTime()
{
    return TimelineScale::sceneLength();
}

ScriptSlateCore* ScriptSlateCore::sequencerTimeline()
{
    return registeredTimeline;
}

void ScriptSlateCore::setSequencerTimeline(ScriptSlateCore* core)
{
    registeredTimeline = core;
}
