/*
 * Ties an actor of the design tree to its picture on the stage. Commands and finished drags alter
 * the actor, and update() answers the actor's Changed notice by recomputing bounds_, moving the
 * waypoint handles and repainting. Path scripts added to or removed from the actor arrive through
 * update() as well and gain or lose a handle. inCurrentState() decides whether the geometry
 * queries answer from the animation or from the design, so one icon serves both drawing passes.
 * shownCover_ links painting to invalidation: drawContents() notes the area covered, and
 * extendInvalidRect() adds it to the next repaint so that nothing stale is left behind.
 */
#include "stage/icons/ActorIcon.h"

#include "framework/ObjectFactory.h"
#include "framework/observers/UpdateData.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/undo/UndoGroup.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/EffectScript.h"
#include "model/scripts/PathScript.h"
#include "model/scripts/Script.h"
#include "model/tree/CompositeActor.h"
#include "model/tree/Scene.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiOwners.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/KeyState.h"
#include "platform/win32/MessageBox.h"
#include "slate/core/WindowServices.h"
#include "slate/menus/PopupMenuItems.h"
#include "dialogs/CommonBoxes.h"
#include "stage/core/StageBoxes.h"
#include "stage/core/StageSlateCore.h"
#include "stage/icons/LayerIcon.h"
#include "stage/icons/PathWaypointIcon.h"
#include "stage/icons/StartPointIcon.h"
#include "stage/icons/TextEffectActorIcon.h"

#include <algorithm>
#include <cmath>

TAVU_REGISTER_CLASS(ActorIcon)

namespace {

constexpr std::uint8_t clickEvent = 0;

// The callers below test the result for null before using it.
ProductionManager* manager() { return ProductionManager::instance(); }

// Halves go towards positive infinity: 2.5 gives 3, but -2.5 gives -2.
int roundHalfUp(double v) { return int(std::floor(v + 0.5)); }

// The initial brightness or jitter box; true after OK.
bool askPercent(KrSlateCore* slate, const char8_t* caption, const char8_t* prompt, int& value)
{
    TWindow* parent = slate && slate->services() ? slate->services()->getWindow() : nullptr;
    return stageNumberInput(parent, gbText(caption), gbText(prompt), value) == IDOK;
}

} // namespace

ActorIcon::ActorIcon(StageSlateCore* slate, Actor* actor)
    : IconGroupObserver(slate, actor, RECT{0, 0, 10, 10}, nullptr)
{
    // A virtual call in a constructor runs ActorIcon's own version, whatever a derived class
    // overrides. With an actor it replaces the 10 x 10 placeholder rectangle; without one the
    // placeholder stays.
    updateBounds();
}

ActorIcon::ActorIcon(ObjInputStream& in)
    : IconGroupObserver(in)
{
}

// The order is the saved format: read() must take the base fields and then the actor reference in
// the same sequence.
void ActorIcon::write(ObjOutputStream& out)
{
    IconGroupObserver::write(out);
    writeObjectRef(out, getActor());
}

Pobject* ActorIcon::read(ObjInputStream& in)
{
    IconGroupObserver::read(in);
    Actor* actor = nullptr;
    readActorRef(in, actor);
    // Set only once the base part is read, so the subject is the actor just loaded.
    setSubject(actor);
    return this;
}

ActorIcon::~ActorIcon() = default;

Actor* ActorIcon::getActor() const
{
    // The subject is only ever set to an actor (or none).
    return static_cast<Actor*>(const_cast<ActorIcon*>(this)->IconGroupObserver::getSubject());
}

// Null when the icon sits on a slate that is not a stage, so the result needs a test.
StageSlateCore* ActorIcon::stageCore() const { return dynamic_cast<StageSlateCore*>(getSlateCore()); }

// True only with both a stage core and an actor present; the methods that ask this first may then
// use getActor() without a test of their own.
bool ActorIcon::inCurrentState() const
{
    StageSlateCore* core = stageCore();
    return core && core->isDrawingCurrentState() && getActor();
}

TWindow* ActorIcon::slateWindow() const
{
    KrSlateCore* core = getSlateCore();
    return core && core->services() ? core->services()->getWindow() : nullptr;
}

int ActorIcon::buildContextMenu(HMENU menu)
{
    Actor* actor = getActor();
    if (!actor)
        return 0;
    using namespace ActorCommands;
    appendMenuSeparator(menu);
    const OwnedPtrVector<Icon>* kids = children();
    // A single child is taken to be the start point, meaning that no waypoint handle exists yet.
    // onCommand() checks the child's real type before it acts on the command.
    const bool onlyStartPoint = kids && kids->size() == 1;
    // The last test keeps the item from appearing twice when the menu already holds it.
    if (onlyStartPoint && actor->classId() != ClassIds::BannerActor && actor->acceptsActionKind(true, 1)
        && !menuHoldsCommand(menu, AddWaypoint)) {
        appendMenuItem(menu, AddWaypoint, u8"添加路点");
        appendMenuSeparator(menu);
    }
    appendMenuItem(menu, Name, u8"名称...");
    appendMenuItem(menu, TargetManager, u8"演示管理器...");
    appendMenuSeparator(menu);
    HMENU origin = appendPopupMenu(menu, u8"原点");
    HMENU horizontal = appendPopupMenu(origin, u8"水平对齐");
    appendMenuItem(horizontal, PivotLeft, u8"左");
    appendMenuItem(horizontal, PivotCentre, u8"中");
    appendMenuItem(horizontal, PivotRight, u8"右");
    HMENU vertical = appendPopupMenu(origin, u8"垂直位置");
    appendMenuItem(vertical, PivotTop, u8"上");
    appendMenuItem(vertical, PivotMiddle, u8"中");
    appendMenuItem(vertical, PivotBottom, u8"下");
    appendMenuItem(origin, PivotCustom, u8"自定义...");
    HMENU order = appendPopupMenu(menu, u8"排序");
    appendMenuItem(order, BringToTop, u8"置于顶层");
    appendMenuItem(order, SendToBottom, u8"置于底层");
    appendMenuItem(order, MoveUpOne, u8"上移一层");
    appendMenuItem(order, MoveDownOne, u8"下移一层");
    if (hasClickActionMenu()) {
        HMENU click = appendPopupMenu(menu, u8"鼠标点击动作");
        // An actor with a click script gets its description and the commands to edit or remove it;
        // one without gets the two ways to create a link.
        if (Script* link = actor->firstScript(clickEvent)) {
            std::string description;
            link->description(description);
            // Greyed and with id 0, this entry is a caption and sends no command.
            AppendMenu(click, MF_STRING | MF_GRAYED, 0, description.c_str());
            appendMenuSeparator(click);
            appendMenuItem(click, EditLink, u8"编辑...");
            appendMenuItem(click, RemoveLink, u8"移除");
        } else {
            appendMenuItem(click, AddressLink, u8"地址链接...");
            appendMenuItem(click, SceneLink, u8"布景链接...");
        }
    }
    appendMenuSeparator(menu);
    appendMenuItem(menu, Delete, u8"删除演员...");
    return 1;
}

void ActorIcon::getOrigin(POINT& origin)
{
    if (inCurrentState()) {
        int x = 0, y = 0;
        getActor()->getCurrentPositionRounded(x, y);
        origin = {x, y};
        return;
    }
    IconGroupObserver::getOrigin(origin);
}

void ActorIcon::getCentreOffset(POINT& offset)
{
    if (Actor* actor = getActor())
        actor->getOriginOffset(offset, false);
    else
        IconGroupObserver::getCentreOffset(offset);
}

void ActorIcon::getSize(SIZE& size)
{
    if (inCurrentState()) {
        int width = 0, height = 0;
        getActor()->getCurrentSizeRounded(width, height);
        size = {width, height};
        return;
    }
    IconGroupObserver::getSize(size);
}

int ActorIcon::onDoubleClick(KrSlateCore*) { return 0; }

int ActorIcon::getOpacity()
{
    if (!inCurrentState())
        return 255;
    Actor* actor = getActor();
    // Current visibility outranks brightness: a hidden actor is fully transparent however bright
    // it is.
    if (actor->getCurrentProperty(ActorProperties::Visibility) == 0)
        return 0;
    // Brightness counts in hundredths of a percent, so 10000 gives 255 and 5000 gives 127, the
    // fraction being cut off. Multiplying before dividing keeps the integer division from losing
    // everything below full brightness.
    return int(actor->getCurrentProperty(ActorProperties::Brightness)) * 255 / 10000;
}

std::int16_t ActorIcon::getRotation()
{
    Actor* actor = getActor();
    if (!actor)
        return 0;
    // The sum is in degrees, the answer in tenths of a degree with the sign reversed: 90 becomes
    // -900. A negative property survives the unsigned cast because the final narrowing wraps as
    // well: -90 is read as 65446, times -10 is -654460, which as 16 bits is 900.
    const int turned = int(std::uint16_t(actor->getCurrentProperty(ActorProperties::Rotation))) + actor->getRotation();
    return std::int16_t(-10 * turned);
}

int ActorIcon::onCommand(KrSlateCore* core, int command)
{
    using namespace ActorCommands;
    Actor* actor = getActor();
    ProductionManager* pm = manager();
    if (!actor)
        return IconUnchanged;
    // The first phase with a nonzero answer ends the command. If both answer 0, control reaches
    // the switch, whose default also returns 0.
    if (command >= FirstEffect && command <= LastEffect)
        for (int phase : {EffectPhases::Arrival, EffectPhases::Leaving})
            if (const int result = TextEffectActorIcon::applyEffect(core, command, actor, phase))
                return result;
    // Null on a slate that is not a stage; the four ordering commands then do nothing.
    auto* stage = dynamic_cast<StageSlateCore*>(core);
    switch (command) {
    case BringToTop:
        if (stage)
            stage->bringToTop();
        return 0;
    case SendToBottom:
        if (stage)
            stage->sendToBottom();
        return 0;
    case MoveUpOne:
        if (stage)
            stage->moveUpOne();
        return 0;
    case MoveDownOne:
        if (stage)
            stage->moveDownOne();
        return 0;
    case Name: {
        std::string name = actor->getName();
        if (runTextInputDialog(slateWindow(), gbText(u8"指定演员名称").c_str(), gbText(u8"演员名称").c_str(), name, NameInputLimit))
            actor->setName(name);
        return 0;
    }
    case Delete: {
        if (!core)
            return IconUnchanged;
        const int answer = core->messageBox(gbText(u8"删除该演员？").c_str(), "Tavu",
                                            MB_OKCANCEL | MB_ICONQUESTION | MB_TASKMODAL | MB_TOPMOST);
        if (answer != IDOK)
            return IconUnchanged;
        // The extent is measured on both sides of the deletion, and the whole slate is repainted
        // only if losing the actor changed it.
        SIZE before;
        core->getExtent(before);
        // Deleting the actor deletes this icon: only locals from here on.
        if (CompositeActor* parent = actor->getParent())
            parent->deleteChild(actor);
        SIZE after;
        core->getExtent(after);
        if (after.cx != before.cx || after.cy != before.cy) {
            core->repaint();
            core->refresh();
        }
        // Tells the caller to leave this icon alone; ContainerActorIcon::onCommand() tests for it
        // before it touches its container.
        return IconDeletedItself;
    }
    case AddWaypoint: {
        // The start point adds the first waypoint.
        const OwnedPtrVector<Icon>* kids = children();
        // The cast guards against a single child that is some other icon; the command is then
        // dropped with 0.
        auto* start = kids && kids->size() == 1 ? dynamic_cast<StartPointIcon*>((*kids)[0]) : nullptr;
        return start ? start->onCommand(core, command) : 0;
    }
    case PivotLeft:
    case PivotCentre:
    case PivotRight:
        // Origins are thousandths of the actor's size, so left, centre and right give 0, 500 and
        // 1000. This relies on the three ids being consecutive and in this order; the vertical
        // ones below work the same way.
        actor->setOriginX(std::int16_t((command - PivotLeft) * 500));
        return IconChanged;
    case PivotTop:
    case PivotMiddle:
    case PivotBottom:
        actor->setOriginY(std::int16_t((command - PivotTop) * 500));
        return IconChanged;
    case PivotCustom: {
        POINT offset;
        actor->getOriginOffset(offset, true);
        // The box opens with the present origin in pixels, and cancelling leaves the actor as it
        // was.
        int x = offset.x, y = offset.y;
        if (!runTwoValueInput(slateWindow(), gbText(u8"输入新的原点位置").c_str(), gbText(u8"原点是旋转的点。负值也被允许。").c_str(),
                              &x, gbText(u8"从左边的像素").c_str(), &y, gbText(u8"从上边的像素").c_str()))
            return 0;
        int width = 0, height = 0;
        actor->getSize(width, height);
        // A size of zero counts as one pixel, which keeps the divisions below defined.
        width = width == 0 ? 1 : width;
        height = height == 0 ? 1 : height;
        // Pixels become thousandths of the design size: 50 in a width of 200 is stored as 250, and
        // -10 as -50, which puts the origin left of the actor.
        actor->setOriginX(std::int16_t(roundHalfUp(x * 1000.0 / width)));
        actor->setOriginY(std::int16_t(roundHalfUp(y * 1000.0 / height)));
        return 0;
    }
    case Brightness: {
        // The box works in whole percents, the model in hundredths: 7500 is offered as 75, and an
        // entry of 80 is stored as 8000.
        int value = actor->getBrightness() / 100;
        if (!askPercent(core, u8"开始亮度", u8"输入初始亮度（0-100%）：", value))
            return 0;
        actor->setBrightness(std::int16_t(value * 100));
        actor->notifyChanged();
        return 0;
    }
    case Jitter:
        editActorJitter(core, actor);
        return 0;
    case TargetManager:
        if (pm)
            pm->showPresentationManager();
        return 0;
    case AddressLink:
    case SceneLink:
        // One call serves both commands; the flag is true for a scene link and false for an
        // address.
        if (pm)
            pm->createLink(actor, command == SceneLink);
        return 0;
    case EditLink:
        if (pm)
            pm->editLink(actor);
        return 0;
    case RemoveLink:
        if (pm)
            pm->removeLink(actor);
        return 0;
    default: return 0;
    }
}

bool ActorIcon::isVisible()
{
    Actor* actor = getActor();
    if (!actor)
        return IconGroupObserver::isVisible();
    // Playback can hide an actor whose design flag says shown, and the reverse, so the animated
    // property decides while playing.
    ProductionManager* pm = manager();
    if (pm && pm->isPlaying())
        return actor->getCurrentProperty(ActorProperties::Visibility) != 0;
    return actor->isShown();
}

bool ActorIcon::isActive() { return IconGroupObserver::isActive() && isVisible(); }

bool ActorIcon::isSelectable()
{
    Actor* actor = getActor();
    return isVisible() && !(actor && actor->isLocked()) && IconGroupObserver::isSelectable();
}

Icon* ActorIcon::hitTest(const POINT& point)
{
    Icon* hit = IconGroupObserver::hitTest(point);
    // GetKeyState is negative while the key is down, so this branch needs Alt to be up. With Alt
    // held, the handle or part under the pointer is answered even though the actor is selected.
    if (hit && hit != this && isSelected() && GetKeyState(VK_MENU) >= 0)
        return this;
    return hit;
}

void ActorIcon::draw(TDC& dc, const RECT* update, int flag)
{
    IconGroupObserver::draw(dc, update, flag);
    ProductionManager* pm = manager();
    // The lines belong to the design view alone: the anti-aliased pass leaves here, as does an
    // actor without children or a manager that has the outlines hidden.
    if (inCurrentState() || !children() || (pm && pm->waypointOutlineHidden() != 0))
        return;
    // A dotted line from the actor's previous place to each path waypoint, by centres.
    const TPen dotted(RGB(0, 0, 0), 1, PS_DOT);
    // Declared after the pen, so it is destroyed first, while the pen still exists.
    GdiSelection pen(dc, dotted);
    // R2_NOT inverts what is already there, which keeps the lines visible on light and dark
    // backgrounds alike. The pen's colour has no effect in this mode.
    const int oldMode = dc.SetROP2(R2_NOT);
    auto centre = [](int x, int y, int w, int h) { return POINT{x + w / 2, y + h / 2}; };
    for (Icon* child : *children()) {
        auto* handle = dynamic_cast<PathWaypointIcon*>(child);
        PathScript* script = handle ? handle->getScript() : nullptr;
        auto* target = script ? dynamic_cast<Actor*>(script->getTarget()) : nullptr;
        if (!target)
            continue;
        int x = 0, y = 0, w = 0, h = 0;
        // Each line starts where the one before ended: at the previous script's waypoint, or for
        // the first script at the target's design position. A previous waypoint at (10, 20) sized
        // 40 x 20 gives the starting point (30, 30).
        auto* previous = dynamic_cast<PathScript*>(script->getPrevious());
        if (previous) {
            previous->getWaypointPosition(x, y);
            previous->getWaypointSize(w, h);
        } else {
            target->getPosition(x, y);
            target->getSize(w, h);
        }
        const POINT from = centre(x, y, w, h);
        script->getWaypointPosition(x, y);
        script->getWaypointSize(w, h);
        const POINT to = centre(x, y, w, h);
        dc.MoveTo(from.x, from.y);
        dc.LineTo(to.x, to.y);
    }
    // The device context belongs to the caller and must not go on inverting.
    dc.SetROP2(oldMode);
}

void ActorIcon::drawContents(Gdiplus::Graphics& graphics, int flag, int value)
{
    // Noted before the test below, so that kinds whose parts stay out of this pass are recorded
    // too. When no cover can be worked out, the previous one is kept.
    if (RECT shown; inCurrentState() && turnedCover(shown))
        shownCover_ = shown;
    if (partsDrawAntiAliased())
        IconGroupObserver::drawContents(graphics, flag, value);
}

bool ActorIcon::currentBoxCover(RECT& cover, int margin)
{
    if (!getActor())
        return false;
    // Children that draw in this pass may reach outside the actor's own box, so the box would be
    // no reliable cover for them.
    if (partsDrawAntiAliased())
        return false;
    float x = 0, y = 0, w = 0, h = 0;
    Actor* actor = getActor();
    actor->getCurrentPosition(x, y);
    actor->getCurrentSize(w, h);
    // Taking the smaller and larger edge copes with a negative size: x 100 with width -30 covers
    // 70 to 100. Rounding goes outwards, so x 10.5 with width 20 covers 10 to 31, and a margin of
    // 2 makes that 8 to 33.
    cover = {LONG(std::floor(std::min(x, x + w))) - margin, LONG(std::floor(std::min(y, y + h))) - margin,
             LONG(std::ceil(std::max(x, x + w))) + margin, LONG(std::ceil(std::max(y, y + h))) + margin};
    return true;
}

bool ActorIcon::turnedCover(RECT& cover)
{
    // Under any other owner, such as a container, the coordinates would not be the stage's, so no
    // cover is given.
    if (!dynamic_cast<LayerIcon*>(getOwner()) || !getContentsCover(cover))
        return false;
    const std::int16_t angle = getRotation();
    if (angle != 0) {
        int x = 0, y = 0;
        getActor()->getCurrentPositionRounded(x, y);
        POINT centre;
        getCentreOffset(centre);
        Gdiplus::Matrix turn;
        const Gdiplus::REAL cx = Gdiplus::REAL(x + centre.x), cy = Gdiplus::REAL(y + centre.y);
        // Moves the rotation centre to the zero point, turns, and moves it back. Append order
        // makes the three steps apply as written; in the default prepend order they would run in
        // reverse.
        turn.Translate(-cx, -cy, Gdiplus::MatrixOrderAppend);
        // getRotation() answers tenths of a degree while GDI+ takes degrees, so -900 turns by -90.
        turn.Rotate(Gdiplus::REAL(angle) * 0.1f, Gdiplus::MatrixOrderAppend);
        turn.Translate(cx, cy, Gdiplus::MatrixOrderAppend);
        Gdiplus::PointF corners[4] = {{Gdiplus::REAL(cover.left), Gdiplus::REAL(cover.top)},
                                      {Gdiplus::REAL(cover.right), Gdiplus::REAL(cover.top)},
                                      {Gdiplus::REAL(cover.left), Gdiplus::REAL(cover.bottom)},
                                      {Gdiplus::REAL(cover.right), Gdiplus::REAL(cover.bottom)}};
        turn.TransformPoints(corners, 4);
        // The upright box around the turned corners. All four are compared, since the angle
        // decides which one lies outermost: a cover from (0, 0) to (100, 20) turned by 90 degrees
        // about (50, 10) gives (40, -40) to (60, 60).
        Gdiplus::REAL l = corners[0].X, r = l, t = corners[0].Y, b = t;
        for (const Gdiplus::PointF& p : corners) {
            l = std::min(l, p.X);
            r = std::max(r, p.X);
            t = std::min(t, p.Y);
            b = std::max(b, p.Y);
        }
        cover = {LONG(std::floor(l)), LONG(std::floor(t)), LONG(std::ceil(r)), LONG(std::ceil(b))};
    }
    // Anti-aliasing reaches a pixel beyond; one more for rounding.
    cover = {cover.left - 2, cover.top - 2, cover.right + 2, cover.bottom + 2};
    return true;
}

void ActorIcon::extendInvalidRect(RECT& rect)
{
    auto unite = [&rect](const RECT& r) {
        // Empty rectangles are skipped; otherwise the initial zero shownCover_ would stretch the
        // area to the stage's corner.
        if (r.right > r.left && r.bottom > r.top)
            rect = {std::min(rect.left, r.left), std::min(rect.top, r.top), std::max(rect.right, r.right), std::max(rect.bottom, r.bottom)};
    };
    // The old cover goes in before it is replaced below; without it, the place the actor has left
    // would keep its old picture.
    unite(shownCover_);
    RECT now;
    if (turnedCover(now)) {
        unite(now);
        shownCover_ = now;
    }
}

int ActorIcon::enlargeForShadow(RECT& rect)
{
    Actor* actor = getActor();
    if (!actor)
        return 0;
    float width = 0, height = 0;
    actor->getCurrentSize(width, height);
    // The shadow is a percentage of the current height, rounded: 5 at height 50 is 2.5 and gives
    // 3. The same amount widens the rectangle to the right and downwards.
    const int e = roundHalfUp(double(std::int16_t(actor->getCurrentProperty(ActorProperties::Shadow))) * double(height) * 0.01);
    rect.right += e;
    rect.bottom += e;
    return e;
}

void ActorIcon::geometryChanged(int, int dx, int dy)
{
    Actor* actor = getActor();
    if (!actor)
        return;
    int x = 0, y = 0;
    // The drag distance is added to the design position, not to the animated one shown at the
    // current time.
    actor->getPosition(x, y);
    UndoGroup group;
    // The path goes with the actor, in the same undo step.
    actor->setPosition(x + dx, y + dy, Actor::Record, true);
}

bool ActorIcon::setSelected(bool selected)
{
    const bool old = IconGroupObserver::setSelected(selected);
    // Deselecting clears the target without asking whether it was this actor. When the selection
    // passes from one icon to another, the old one therefore has to be deselected before the new
    // one is selected.
    if (ProductionManager* pm = manager())
        pm->setTargetContainer(selected ? getActor() : nullptr);
    return old;
}

UINT ActorIcon::getCapabilities() { return 0xF68; }

void ActorIcon::getScale(float& sx, float& sy)
{
    sx = sy = 1.0f;
    // Icons of plain actors keep the scale of 1 even in this pass.
    if (inCurrentState())
        if (auto* composite = dynamic_cast<CompositeActor*>(getActor()))
            composite->getScale(sx, sy);
}

// Handles a change of the actor itself, then path scripts coming and going, and passes the notice
// to the base last, because that may delete this icon or some of its children.
void ActorIcon::update(UpdateData* data)
{
    // A subject going away may be half destroyed already: it is no actor to ask.
    if (data->kind() == UpdateData::Gone) {
        IconGroupObserver::update(data);
        return;
    }
    Actor* actor = getActor();
    Subject* subject = data->subject();
    const std::int32_t kind = data->kind();
    if (kind == UpdateData::Changed && actor && subject == actor) {
        // A change of the design (a move, its undo) shows at once: outside playback the
        // stage is stepped to the current time again, with every element's scripts.
        if (ProductionManager* pm = manager(); pm && !pm->isPlaying())
            pm->stepStage();
        RECT bounds;
        actor->getBounds(bounds, true);
        // The area it leaves, with its selection marks, is painted again too.
        if (bounds != bounds_)
            redraw();
        // Stored only after the redraw above, which needs the old rectangle, and before the
        // handles and the next redraw, which need the new one.
        bounds_ = bounds;
        if (children())
            for (Icon* child : std::vector<Icon*>(children()->begin(), children()->end()))
                if (auto* handle = dynamic_cast<WaypointIcon*>(child))
                    handle->followOwner();
        redraw();
        KrSlateCore* core = getSlateCore();
        // An actor that has just been hidden must not stay selected; this empties the slate's
        // whole selection.
        if (core && !actor->isShown())
            core->selection().clear(nullptr);
        if (ProductionManager* pm = manager()) {
            std::string description;
            actor->description(description);
            pm->showStatusText(description);
        }
        redraw();
    }
    // Here the notice is about a script, not the actor, so the subject is the path script that was
    // added or removed.
    if (auto* path = dynamic_cast<PathScript*>(subject)) {
        if (kind == UpdateData::Added || kind == UpdateData::Removed)
            followPathScript(path, kind);
        else if (KrSlateCore* core = getSlateCore())
            core->messageBox(gbText(u8"创建路点图标失败").c_str(), nullptr, MB_OK);
    }
    // Kind 1 deletes this icon; kind 4 removes the children that show the removed actor.
    IconGroupObserver::update(data);
}

// Nothing here looks for handles that already exist, so a second call without
// removeWaypointIcons() in between adds another set.
void ActorIcon::buildWaypointIcons()
{
    if (Actor* actor = getActor())
        for (Script* script : std::vector<Script*>(actor->activeScripts().begin(), actor->activeScripts().end()))
            if (auto* path = dynamic_cast<PathScript*>(script); path && path->getTarget())
                addChild(new PathWaypointIcon(stageCore(), path, this), false, -1);
    updateBounds();
}

void ActorIcon::removeWaypointIcons()
{
    if (!children())
        return;
    // Works on a copy, because removeChild() changes the list being walked.
    for (Icon* child : std::vector<Icon*>(children()->begin(), children()->end()))
        if (dynamic_cast<PathWaypointIcon*>(child))
            removeChild(child);
}

void ActorIcon::followPathScript(PathScript* script, std::int32_t kind)
{
    if (kind == UpdateData::Removed) {
        for (Icon* child : children() ? std::vector<Icon*>(children()->begin(), children()->end()) : std::vector<Icon*>())
            if (auto* handle = dynamic_cast<PathWaypointIcon*>(child); handle && handle->getScript() == script) {
                // Repaints the handle's place while it still belongs to the icon.
                handle->redraw();
                if (KrSlateCore* core = getSlateCore())
                    core->selection().select(handle, false);
                removeChild(handle);
            }
        // Runs even if no handle matched, since losing the script alters the animated state
        // anyway.
        refreshAtCurrentTime();
    } else if (kind == UpdateData::Added) {
        if (!script->getTarget())
            return;
        addChild(new PathWaypointIcon(stageCore(), script, this), true, -1);
        refreshAtCurrentTime();
        redraw();
    }
}

void ActorIcon::refreshAtCurrentTime()
{
    Actor* actor = getActor();
    ProductionManager* pm = manager();
    if (!actor || !pm)
        return;
    // The stage is stepped first so that the redraw shows the actor as its present scripts place
    // it.
    pm->stepStage();
    std::string description;
    actor->description(description);
    pm->showStatusText(description);
    redraw();
}

void ActorIcon::makeCurrent()
{
    if (ProductionManager* pm = manager())
        pm->setTargetContainer(getActor());
}

bool ActorIcon::hasClickActionMenu() { return true; }

void ActorIcon::drawPreview(TDC&, const RECT&) {}

// Without an actor the old rectangle stays. The answer is true only if the rectangle really
// differs, so a caller can skip needless work.
bool ActorIcon::updateBounds()
{
    Actor* actor = getActor();
    if (!actor)
        return false;
    RECT bounds;
    actor->getBounds(bounds, true);
    if (bounds == bounds_)
        return false;
    bounds_ = bounds;
    return true;
}

void ActorIconGroupFinder::visit(IObserver* observer)
{
    // Each match replaces the one before, so the actor icon visited last is the one found.
    if (auto* icon = dynamic_cast<ActorIcon*>(observer))
        found = icon;
}

ActorIcon* findActorIcon(Subject* element)
{
    if (!element)
        return nullptr;
    ActorIconGroupFinder finder;
    element->visitObservers(&finder);
    return finder.found;
}

void drawActorIconPreview(Scene* scene, TDC& dc, const RECT& rect)
{
    if (!scene)
        return;
    // Background mode and font are put back at the end, as the caller goes on using the device
    // context.
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    HGDIOBJ oldFont = dc.SelectStockObject(DEFAULT_GUI_FONT);
    RECT r = rect;
    const std::string name = scene->getName();
    dc.DrawText(name.c_str(), -1, r, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    dc.SelectObject(oldFont);
    dc.SetBkMode(oldMode);
}

int editActorJitter(KrSlateCore* slate, Actor* actor)
{
    if (!actor)
        return IDCANCEL;
    // Jitter is kept in whole percents and needs no conversion, unlike brightness, which is stored
    // a hundredfold.
    int value = actor->getJitter();
    if (!askPercent(slate, u8"抖动", u8"输入抖动的大小（高度的 0-100%）：", value))
        return IDCANCEL;
    actor->setJitter(std::uint8_t(value));
    actor->notifyChanged();
    return IDOK;
}
