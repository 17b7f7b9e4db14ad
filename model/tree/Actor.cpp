/*
 * Keeps each actor's place, size and look twice: design values, which are edited and streamed, and
 * current values, which running scripts change. resetScripts() copies the first set over the
 * second, so playback can start again without losing the design. Positions are relative to the
 * parent, and absolute ones are summed up the chain of parents. Design moves and resizes take a
 * mode that says whether the arguments are new values or differences and whether an undo record is
 * made. While scripts run, advanceTo() drives the active ones and drops those that have finished.
 */
#include "model/tree/Actor.h"

#include "framework/ObjectFactory.h"
#include "framework/helpers/GeometryHelpers.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/StreamKinds.h"
#include "framework/undo/ChangeManager.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/PathScript.h"
#include "model/scripts/ScriptGroup.h"
#include "model/scripts/ScriptTable.h"
#include "model/scripts/TargetedScript.h"
#include "model/tree/CompositeActor.h"
#include "model/tree/GeometryChanges.h"
#include "model/tree/Scene.h"
#include "model/visitors/DesignVisitor.h"
#include "model/visitors/MoveOffsetVisitor.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

TAVU_REGISTER_CLASS(Actor)

namespace {

// Toward zero, kept inside the int range (animated floats can be anything).
int cutToInt(double value)
{
    // NaN fails every comparison below, and converting it to int is undefined, so it is handled
    // first.
    if (std::isnan(value))
        return 0;
    // Compared before converting, because a cast of a value outside the range is undefined: 3e9
    // gives 2147483647.
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}

// Moves every waypoint it meets by an offset, recording each move for undo.
class RecordedWaypointMove : public DesignVisitor {
public:
    RecordedWaypointMove(int dx, int dy)
        : dx_(dx)
        , dy_(dy)
    {
    }
    void visitScript(Script* script) override
    {
        // The visitor meets scripts of all kinds; only path scripts have a waypoint to move.
        auto* path = dynamic_cast<PathScript*>(script);
        if (!path)
            return;
        int x = 0, y = 0;
        path->getWaypointPosition(x, y);
        // Record gives each waypoint its own undo entry, which setPosition gathers into one group.
        path->setWaypointPosition(x + dx_, y + dy_, PathScript::Record);
    }

private:
    int dx_;
    int dy_;
};

bool isPlaying()
{
    ProductionManager* manager = ProductionManager::instance();
    // No manager counts as not playing.
    return manager && manager->isPlaying();
}

} // namespace

// Coordinates arrive as int but are kept in 16 bits, so they must fit that range.
Actor::Actor(int x, int y, int width, int height)
    : x_(std::int16_t(x))
    , y_(std::int16_t(y))
    , width_(std::int16_t(width))
    , height_(std::int16_t(height))
{
    // Makes the current values equal to the design ones. During construction this runs Actor's own
    // version, so derived classes have to set up their own current state.
    resetScripts();
}

// The copy takes over the current values as well as the design ones. It also points to the same
// parent, but nothing here enters it among that parent's children; whoever places the copy must do
// that and call setParent.
Actor::Actor(const Actor& other)
    : DesignElement(other)
    , x_(other.x_)
    , y_(other.y_)
    , width_(other.width_)
    , height_(other.height_)
    , currentBrightness_(other.currentBrightness_)
    , currentShadow_(other.currentShadow_)
    , currentJitter_(other.currentJitter_)
    , currentRotation_(other.currentRotation_)
    , currentVisible_(other.currentVisible_)
    , visible_(other.visible_)
    , parent_(other.parent_)
    , currentX_(other.currentX_)
    , currentY_(other.currentY_)
    , currentWidth_(other.currentWidth_)
    , currentHeight_(other.currentHeight_)
    , brightness_(other.brightness_)
    , jitter_(other.jitter_)
    , shadow_(other.shadow_)
    , rotation_(other.rotation_)
    , originX_(other.originX_)
    , originY_(other.originY_)
{
}

Actor::Actor(ObjInputStream& in)
    : DesignElement(in)
{
}

ClassId Actor::classId() const { return ClassIds::Actor; }
Actor::~Actor() = default;

void Actor::write(ObjOutputStream& out)
{
    DesignElement::write(out);
    // Presentation streams hold absolute positions and no origin; other streams hold positions
    // relative to the parent. read() makes the same distinction by the stream's magic number.
    const bool presentation = out.getMagic() == PresentationMagic;
    out << visible_ << brightness_;
    if (presentation) {
        int parentX = 0, parentY = 0;
        if (parent_)
            parent_->getAbsolutePosition(parentX, parentY);
        // An actor at (10, 5) whose parent lies at absolute (100, 50) is written as (110, 55).
        out << std::int16_t(x_ + parentX) << std::int16_t(y_ + parentY);
    } else {
        out << x_ << y_;
    }
    out << width_ << height_ << jitter_ << shadow_ << rotation_;
    if (!presentation)
        out << originX_ << originY_;
}

Pobject* Actor::read(ObjInputStream& in)
{
    DesignElement::read(in);
    // These values are not in the stream. They are plain starting values, 10 by 10 and fully
    // bright, until resetScripts() copies the design values over them.
    currentVisible_ = true;
    // The parent is not streamed with the actor; it has to be set again through setParent.
    parent_ = nullptr;
    currentWidth_ = 10;
    currentHeight_ = 10;
    currentBrightness_ = 10000;
    currentRotation_ = 0;
    const int version = in.getVersion(-1);
    const bool presentation = in.getMagic() == PresentationMagic;
    // Scenes of the oldest streams hold only the element part.
    if (version < 34 && dynamic_cast<Scene*>(this))
        return this;

    // The version tests follow the growth of the format. Each missing field gets its default, and
    // the order of reading must match write().
    if (version >= 84)
        in >> visible_;
    else
        visible_ = true;
    if (version >= 50) {
        in >> brightness_ >> x_ >> y_ >> width_ >> height_;
    } else {
        // Before version 50 these five fields were 32 bits wide. They must be read at that width
        // to keep the stream in step, and are then cut to 16.
        std::int32_t brightness = 0, x = 0, y = 0, width = 0, height = 0;
        in >> brightness >> x >> y >> width >> height;
        brightness_ = std::int16_t(brightness);
        x_ = std::int16_t(x);
        y_ = std::int16_t(y);
        width_ = std::int16_t(width);
        height_ = std::int16_t(height);
    }
    in >> jitter_;
    shadow_ = 0;
    if (version >= 35)
        in >> shadow_;
    rotation_ = 0;
    if (version >= 80)
        in >> rotation_;
    if (!presentation && version >= 105) {
        in >> originX_ >> originY_;
    } else {
        // 500 thousandths is the middle of the actor, the origin for streams that store none.
        originX_ = 500;
        originY_ = 500;
    }
    if (version < 50) {
        // Older streams kept the actor's scripts in two plain lists.
        for (int list = 0; list < 2; ++list) {
            std::uint16_t count = 0;
            in >> count;
            for (std::uint16_t i = 0; i < count; ++i) {
                // Checked in every round, as the count itself comes from the stream.
                in.check();
                if (Script* script = in.readOwnedOrNone<Script>()) {
                    // The lists named neither target nor trigger, so each script is aimed at this
                    // actor and started with the scene. A record that yields no script is skipped
                    // but still counts.
                    script->setTarget(this);
                    addScript(TriggerEvents::SceneStart, script);
                }
            }
        }
    }
    in.check();
    return this;
}

void Actor::description(std::string& out)
{
    // Shows the current values, cut toward zero: 12.9 appears as 12 and -0.5 as 0.
    out = "'" + name_ + "' x: " + std::to_string(cutToInt(currentX_)) + " y: " + std::to_string(cutToInt(currentY_)) +
          " w: " + std::to_string(cutToInt(currentWidth_)) + " h: " + std::to_string(cutToInt(currentHeight_));
}

void Actor::resetScripts()
{
    // The base part is reset first. Derived classes that add current values must extend this
    // method, or those values keep what the last run left.
    DesignElement::resetScripts();
    currentX_ = x_;
    currentY_ = y_;
    currentWidth_ = width_;
    currentHeight_ = height_;
    currentBrightness_ = brightness_;
    currentJitter_ = jitter_;
    currentShadow_ = shadow_;
    // The current rotation is measured from the design rotation.
    currentRotation_ = 0;
    currentVisible_ = visible_;
}

bool Actor::acceptsActionKind(bool timed, int kind) const
{
    // Kind 1 is the timed kind under which findPathScript looks for paths. Shadow is not among the
    // timed kinds accepted here, though it has a current value; untimed kinds are left to the base
    // class.
    if (timed)
        return kind == 1 || kind == ActorProperties::Brightness || kind == ActorProperties::Jitter ||
               kind == ActorProperties::Rotation || kind == ActorProperties::Visibility;
    return DesignElement::acceptsActionKind(timed, kind);
}

void Actor::appendProperties(PropertyList& list)
{
    DesignElement::appendProperties(list);
    const ClassId owner = ClassIds::Actor;
    // The numbers 1 to 5 are the indexes that applyProperty switches on, so both lists must be
    // changed together. The limits stay within the 16 bits of the fields.
    appendProperty<NumericProperty>(list, std::string("X"), gbText(u8"X 位置"), owner, 1, x_, -32000, 32000);
    appendProperty<NumericProperty>(list, std::string("Y"), gbText(u8"Y 位置"), owner, 2, y_, -32000, 32000);
    appendProperty<NumericProperty>(list, gbText(u8"宽度"), gbText(u8"演员宽度"), owner, 3, width_, 1, 32000);
    appendProperty<NumericProperty>(list, gbText(u8"高度"), gbText(u8"演员高度"), owner, 4, height_, 1, 32000);
    appendProperty<NumericProperty>(list, gbText(u8"旋转"), gbText(u8"对象在布景开始时的方位"), owner, 5, rotation_,
                                    -360, 360);
}

void Actor::applyProperty(PropertyDescriptor& descriptor)
{
    // An index has a meaning only together with its owner class, so descriptors from another class
    // go to the base instead of being taken for X or Y.
    if (ownerClassIdOf(descriptor) != ClassIds::Actor) {
        DesignElement::applyProperty(descriptor);
        return;
    }
    auto* numeric = dynamic_cast<NumericProperty*>(&descriptor);
    if (!numeric)
        return;
    const int value = numeric->getValue();
    switch (numeric->getPropertyIndex()) {
    // A descriptor carries one number, so the other coordinate is passed unchanged. Position and
    // size go through Record and can be undone; waypoints stay where they are.
    case 1: setPosition(value, y_, Record, false); break;
    case 2: setPosition(x_, value, Record, false); break;
    case 3: setSize(value, height_, Record); break;
    case 4: setSize(width_, value, Record); break;
    case 5: setRotation(std::int16_t(value)); break;
    default: break;
    }
}

// A plain actor cannot be copied this way, so callers must be ready for null.
Actor* Actor::clone() const { return nullptr; }
void Actor::setColour(COLORREF) {}
void Actor::setParent(CompositeActor* parent) { parent_ = parent; }
CompositeActor* Actor::getParent() const { return parent_; }

Scene* Actor::findScene() const
{
    // The search begins at the parent, so a scene does not find itself. An actor outside any scene
    // gives null.
    for (CompositeActor* up = parent_; up; up = up->getParent())
        if (auto* scene = dynamic_cast<Scene*>(up))
            return scene;
    return nullptr;
}

Script* Actor::findScriptUsing(DesignElement* element, bool excludeTrigger, bool detach)
{
    // With excludeTrigger set, an actor does not report its own scripts as users of itself.
    if (excludeTrigger && element == this)
        return nullptr;
    // Stops at the first table with a hit, so one call finds, and with detach removes, no more
    // than the first script met.
    for (ScriptTable* table : scriptTables_)
        if (Script* script = table->findScriptTargeting(element, excludeTrigger, detach))
            return script;
    return nullptr;
}

bool Actor::hasSingleColour() const { return true; }

void Actor::advanceTo(std::int32_t time)
{
    // The list is read afresh each round: a reset action empties it while it runs.
    std::vector<Script*> finished;
    for (std::size_t i = 0; i < activeScripts_.size(); ++i) {
        // Only targeted scripts are ever added (addActiveScript).
        auto* script = static_cast<TargetedScript*>(activeScripts_[i]);
        // A false result means the script has finished. It is only noted here, because removing it
        // at once would shift the list and make the loop skip the next script.
        if (!script->advance(time))
            finished.push_back(script);
    }
    for (Script* script : finished)
        activeScripts_.remove(script);
}

void Actor::getBounds(RECT& out, bool withWaypoints)
{
    // Uses the design position and size, relative to the parent: x 10 and width 20 give a right
    // edge of 30.
    out = RECT{x_, y_, x_ + width_, y_ + height_};
    if (!withWaypoints)
        return;
    const RECT waypoints = queryWaypointBounds(TriggerEvents::SceneStart);
    // A waypoint box without width or without height counts as empty and leaves the bounds as they
    // are.
    if (waypoints.right != waypoints.left && waypoints.bottom != waypoints.top) {
        out.left = std::min(out.left, waypoints.left);
        out.top = std::min(out.top, waypoints.top);
        out.right = std::max(out.right, waypoints.right);
        out.bottom = std::max(out.bottom, waypoints.bottom);
    }
}

bool Actor::contains(const DesignElement* element, int* index) const
{
    // A plain actor contains only itself, at index 0. The index is left untouched when the answer
    // is false.
    if (!isSame(element))
        return false;
    if (index)
        *index = 0;
    return true;
}

// Changes the running value only; resetScripts() replaces it with the design value. Unknown ids
// are ignored.
void Actor::setCurrentProperty(int id, std::int16_t value)
{
    switch (id) {
    case ActorProperties::Brightness: currentBrightness_ = value; break;
    // Shadow and jitter are 8 bits wide, so a larger value wraps: 300 becomes 44.
    case ActorProperties::Shadow: currentShadow_ = std::uint8_t(value); break;
    case ActorProperties::Jitter: currentJitter_ = std::uint8_t(value); break;
    case ActorProperties::Rotation: currentRotation_ = value; break;
    case ActorProperties::Visibility: currentVisible_ = value != 0; break;
    default: break;
    }
}

std::int16_t Actor::getCurrentProperty(int id) const
{
    switch (id) {
    case ActorProperties::Brightness: return currentBrightness_;
    case ActorProperties::Shadow: return currentShadow_;
    case ActorProperties::Jitter: return currentJitter_;
    case ActorProperties::Rotation: return currentRotation_;
    case ActorProperties::Visibility: return currentVisible_ ? 1 : 0;
    default: return ActorProperties::Unknown;
    }
}

// The design counterpart of setCurrentProperty. The running value does not follow until
// resetScripts(), and no undo record is made.
void Actor::setProperty(int id, std::int16_t value)
{
    switch (id) {
    case ActorProperties::Brightness: brightness_ = value; break;
    case ActorProperties::Shadow: shadow_ = std::uint8_t(value); break;
    case ActorProperties::Jitter: jitter_ = std::uint8_t(value); break;
    case ActorProperties::Rotation: rotation_ = value; break;
    case ActorProperties::Visibility: visible_ = value != 0; break;
    default: break;
    }
}

std::int16_t Actor::getProperty(int id) const
{
    switch (id) {
    case ActorProperties::Brightness: return brightness_;
    case ActorProperties::Shadow: return shadow_;
    case ActorProperties::Jitter: return jitter_;
    case ActorProperties::Rotation: return rotation_;
    case ActorProperties::Visibility: return visible_ ? 1 : 0;
    default: return ActorProperties::Unknown;
    }
}

void Actor::getCurrentPositionRounded(int& x, int& y) const
{
    // Goes through getCurrentPosition, so during playback the rounded position includes jitter
    // too.
    float fx = 0, fy = 0;
    getCurrentPosition(fx, fy);
    x = roundToInt(fx);
    y = roundToInt(fy);
}

void Actor::getCurrentPosition(float& x, float& y) const
{
    x = currentX_;
    y = currentY_;
    // Jitter is added to the answer and never stored, so the actor does not drift. Each call draws
    // new numbers, so two calls in one frame can differ; a caller that needs one place should ask
    // once.
    if (currentJitter_ == 0 || !isPlaying())
        return;
    // Kept well inside the int range so that 2a cannot overflow.
    const std::int64_t amplitude = std::clamp(cutToInt(currentJitter_ * double(currentHeight_) * 0.01), -1000000, 1000000);
    // Jitter is a percentage of the current height. 5 at height 200 gives an amplitude of 10 and
    // offsets from -10 to 9; 5 at height 10 is cut to 0, which must leave here because the
    // remainder below would divide by zero.
    if (amplitude == 0)
        return;
    const std::int64_t r1 = crtRand();
    const std::int64_t r2 = crtRand();
    x += float(r1 % (2 * amplitude) - amplitude);
    y += float(r2 % (2 * amplitude) - amplitude);
}

void Actor::getAbsoluteCurrentPosition(float& x, float& y) const
{
    // The parent is asked for its current position in turn, so the motion and jitter of the
    // ancestors carry this actor along.
    getCurrentPosition(x, y);
    if (!parent_)
        return;
    float parentX = 0, parentY = 0;
    parent_->getAbsoluteCurrentPosition(parentX, parentY);
    x += parentX;
    y += parentY;
}

// Moves the running actor only: the design position stays, nothing is recorded and no change is
// notified.
void Actor::setCurrentPosition(float x, float y)
{
    currentX_ = x;
    currentY_ = y;
}

void Actor::getCurrentSizeRounded(int& width, int& height) const
{
    width = roundToInt(currentWidth_);
    height = roundToInt(currentHeight_);
}

void Actor::getCurrentSize(float& width, float& height) const
{
    width = currentWidth_;
    height = currentHeight_;
}

void Actor::setCurrentSize(float width, float height)
{
    currentWidth_ = width;
    currentHeight_ = height;
}

PathScript* Actor::findPathScript(std::uint8_t trigger) const
{
    ScriptTable* table = findScriptTable(trigger);
    if (!table)
        return nullptr;
    for (ScriptGroup* group : table->groups()) {
        // Looks for the timed group of kind 1 aimed at this actor; paths it holds for other
        // targets are passed over. The first match decides, even when it is empty.
        if (!group->matches(true, 1, const_cast<Actor*>(this)))
            continue;
        return group->scripts().empty() ? nullptr : dynamic_cast<PathScript*>(group->scripts().front());
    }
    return nullptr;
}

void Actor::getPosition(int& x, int& y) const
{
    x = x_;
    y = y_;
}

// The design counterpart of getAbsoluteCurrentPosition, free of animation and jitter. This is what
// write() uses to place actors in a presentation stream.
void Actor::getAbsolutePosition(int& x, int& y) const
{
    x = x_;
    y = y_;
    if (!parent_)
        return;
    int parentX = 0, parentY = 0;
    parent_->getAbsolutePosition(parentX, parentY);
    x += parentX;
    y += parentY;
}

void Actor::getSize(int& width, int& height) const
{
    width = width_;
    height = height_;
}

// With Record and Store, x and y are the new position; with Undo and Redo they are the difference
// kept in the change. Moving from x 10 to 25 records 15, so Undo computes 25 - 15 = 10 and Redo 10
// + 15 = 25.
void Actor::setPosition(int x, int y, int mode, bool moveWaypoints)
{
    // The offset the actor actually moves by, which its waypoints follow.
    int dx = 0, dy = 0;
    switch (mode) {
    case Record:
    // The offset must be taken before x_ and y_ change, as both the waypoints and the undo record
    // need it.
    case Store: dx = x - x_; dy = y - y_; break;
    case Undo: dx = -x; dy = -y; break;
    case Redo: dx = x; dy = y; break;
    default: break;
    }
    // A recorded move and the waypoints that go with it form one undo step, so undoing
    // it puts the path back too.
    const bool grouped = moveWaypoints && mode == Record;
    if (grouped)
        ChangeManager::instance()->beginGroup();
    if (moveWaypoints && (dx != 0 || dy != 0)) {
        // Only a recorded move needs an undo entry for each waypoint; the other modes move them
        // with the plain visitor.
        if (mode == Record) {
            RecordedWaypointMove visitor(dx, dy);
            accept(visitor);
        } else {
            MoveOffsetVisitor visitor(dx, dy);
            accept(visitor);
        }
    }
    switch (mode) {
    case Record:
        ChangeManager::instance()->record(std::make_unique<PositionChange>(this, dx, dy));
        x_ = std::int16_t(x);
        y_ = std::int16_t(y);
        break;
    case Store:
        x_ = std::int16_t(x);
        y_ = std::int16_t(y);
        break;
    case Undo:
        x_ = std::int16_t(x_ - x);
        y_ = std::int16_t(y_ - y);
        break;
    case Redo:
        x_ = std::int16_t(x_ + x);
        y_ = std::int16_t(y_ + y);
        break;
    default: break;
    }
    // Closed only after the position change is recorded, so that it falls into the same group as
    // the waypoint moves.
    if (grouped)
        ChangeManager::instance()->endGroup();
    notifyChanged();
}

// Uses the same modes as setPosition: width 40 set to 55 records 15, and Undo takes 15 off again.
// The size is not checked here; the limits of 1 to 32000 belong to the property list.
void Actor::setSize(int width, int height, int mode)
{
    switch (mode) {
    case Record:
        ChangeManager::instance()->record(std::make_unique<SizeChange>(this, width - width_, height - height_));
        width_ = std::int16_t(width);
        height_ = std::int16_t(height);
        break;
    case Store:
        width_ = std::int16_t(width);
        height_ = std::int16_t(height);
        break;
    case Undo:
        width_ = std::int16_t(width_ - width);
        height_ = std::int16_t(height_ - height);
        break;
    case Redo:
        width_ = std::int16_t(width_ + width);
        height_ = std::int16_t(height_ + height);
        break;
    default: break;
    }
    notifyChanged();
}

std::int16_t Actor::getBrightness() const { return brightness_; }
// This and the plain setters below change the design value without an undo record or a change
// notice, and the current value stays until resetScripts().
void Actor::setBrightness(std::int16_t value) { brightness_ = value; }
std::uint8_t Actor::getShadow() const { return shadow_; }
void Actor::setShadow(std::uint8_t value) { shadow_ = value; }
std::uint8_t Actor::getJitter() const { return jitter_; }
void Actor::setJitter(std::uint8_t value) { jitter_ = value; }
std::int16_t Actor::getRotation() const { return rotation_; }
void Actor::setRotation(std::int16_t value) { rotation_ = value; }
bool Actor::isVisible() const { return visible_; }
void Actor::setVisible(bool visible) { visible_ = visible; }
// Does nothing for actors without text; like setColour, it can be called on any actor without
// asking for its kind.
void Actor::setCurrentFontStyle(std::uint8_t) {}
bool Actor::isSame(const DesignElement* element) const { return element == this; }

void Actor::getOriginOffset(POINT& out, bool useDesignSize) const
{
    // The design size suits editing, while the current size keeps the origin in proportion when a
    // script is resizing the actor.
    if (useDesignSize)
        originOffsetFor(out, width_, height_);
    else
        originOffsetFor(out, currentWidth_, currentHeight_);
}

void Actor::originOffsetFor(POINT& out, float width, float height) const
{
    // The origin is in thousandths of the size, measured from the top left corner: 250 at width 80
    // gives 20, and 500 gives 40.
    out.x = roundToInt(originX_ * double(width) * 0.001);
    out.y = roundToInt(originY_ * double(height) * 0.001);
}

std::int16_t Actor::getOriginX() const { return originX_; }
void Actor::setOriginX(std::int16_t value) { originX_ = value; }
std::int16_t Actor::getOriginY() const { return originY_; }
void Actor::setOriginY(std::int16_t value) { originY_ = value; }
bool Actor::isOriginCentred() const { return originX_ == 500 && originY_ == 500; }

ObjInputStream& readActorRef(ObjInputStream& in, Actor*& actor)
{
    actor = in.readRef<Actor>();
    return in;
}
