/*
 * Builds one actor out of an ordered list of children that it owns, and carries script resets,
 * playback time and visitors from itself down the tree. Children join through insertChild, which
 * sets parent and lock state and then announces them. They leave through removeChild, which cuts
 * the scripts that target them and turns their position into stage coordinates. To find those
 * scripts it first asks the watches on the actor, and walks the whole production only when these
 * cannot tell. Calls to beginUpdate must come in pairs, because their shared depth counter holds
 * back the fitting of the rectangle.
 */
#include "model/tree/CompositeActor.h"

#include "framework/ObjectFactory.h"
#include "framework/observers/ObserverVisitor.h"
#include "framework/observers/UpdateData.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/undo/ChangeManager.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/ElementWatch.h"
#include "model/scripts/Script.h"
#include "model/scripts/ScriptGroup.h"
#include "model/scripts/ScriptTable.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "model/visitors/DesignVisitor.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

TAVU_REGISTER_CLASS(CompositeActor)

namespace {

// The scripts whose watches follow an element; unknown is set by a watch that names no
// script, whose holder might answer findScriptUsing in a way the watches cannot tell.
class WatchingScripts : public ObserverVisitor {
public:
    void visit(IObserver* observer) override
    {
        // An element can have observers of other kinds; only watches lead to a script.
        auto* watch = dynamic_cast<ElementWatch*>(observer);
        if (!watch)
            return;
        if (Script* script = watch->holder()) {
            // One script may watch the same element more than once; the set lets it into the list
            // a single time, in the order met.
            if (seen.insert(script).second)
                scripts.push_back(script);
        } else {
            // One nameless watch makes the whole answer unusable, so the visit stops here.
            unknown = true;
            setDone(true);
        }
    }
    std::vector<Script*> scripts;
    std::unordered_set<const Script*> seen;
    bool unknown = false;
};

// No lets a script be skipped, while Unknown gives up the shortcut and forces the full walk.
enum class Walked { Yes, No, Unknown };

// Whether production's findScriptUsing walks the tables of element: the production,
// its scenes, its common layers and everything inside them. An actor's parent is the
// composite whose list holds it, except that a common layer's is the last scene that
// took it in, which may be gone: the parent of a layer is only compared with the
// production's scenes, never followed.
Walked walkedBy(Production* production, DesignElement* element)
{
    // Climbs by parent. For an actor in a group in a layer, at becomes the actor, the group, then
    // the layer, whose parent is looked up among the scenes and ends the climb.
    for (DesignElement* at = element;;) {
        if (at == production || at == production->getCommonForegroundLayer() ||
            at == production->getCommonBackgroundLayer())
            return Walked::Yes;
        auto* actor = dynamic_cast<Actor*>(at);
        if (!actor)
            return Walked::No;
        // A scene outside the production's list is not a final No: it may itself sit inside
        // another actor, so the climb goes on through its parent.
        if (auto* scene = dynamic_cast<Scene*>(actor); scene && production->indexOfScene(scene) >= 0)
            return Walked::Yes;
        CompositeActor* parent = actor->getParent();
        if (!parent)
            return Walked::No;
        if (dynamic_cast<Layer*>(actor)) {
            const auto& scenes = production->scenes();
            const bool inScene = std::any_of(scenes.begin(), scenes.end(),
                                             [parent](const Scene* scene) { return scene == parent; });
            return inScene ? Walked::Yes : Walked::Unknown;
        }
        at = parent;
    }
}

// The scripts that production->findScriptUsing(actor, true, ...) finds, answered from
// the actor's watches instead of a walk over the whole production: those in a table of
// another element of the production that refer to the actor. False when the watches
// cannot tell (a script outside every group, such as a scene's end action, refers to
// it, or one stands where the parents do not say): then only the walk knows.
bool scriptsUsing(Production* production, Actor* actor, std::vector<Script*>& found)
{
    WatchingScripts watching;
    actor->visitObservers(&watching);
    if (watching.unknown)
        return false;
    for (Script* script : watching.scripts) {
        // A watch alone is no proof of use; the script must still refer to the actor.
        if (!script->refersTo(actor, false))
            continue;
        ScriptGroup* group = script->group();
        if (!group)
            return false;
        ScriptTable* table = group->table();
        DesignElement* owner = table ? table->owner() : nullptr;
        // Scripts in the actor's own table do not count, as they leave together with it.
        if (!owner || owner == actor)
            continue;
        switch (walkedBy(production, owner)) {
        case Walked::Yes: found.push_back(script); break;
        case Walked::No: break;
        // found may already hold some scripts at this point, so a caller must ignore it after
        // false.
        case Walked::Unknown: return false;
        }
    }
    return true;
}

} // namespace

CompositeActor::CompositeActor(int x, int y, int width, int height)
    : Actor(x, y, width, height)
{
}

CompositeActor::CompositeActor(const CompositeActor& other)
    : Actor(other)
{
    // The children are cloned, not shared, so each composite can destroy its own list.
    copyChildrenFrom(other);
}

CompositeActor::CompositeActor(ObjInputStream& in)
    : Actor(in)
{
}

ClassId CompositeActor::classId() const { return ClassIds::CompositeActor; }

CompositeActor::~CompositeActor()
{
    // Each child is taken out of the list before it is destroyed, so the list never holds a dead
    // child.
    while (!children_.empty())
        children_.release(0)->destroy();
}

void CompositeActor::write(ObjOutputStream& out)
{
    Actor::write(out);
    writePointerArray(out, &children_);
}

Pobject* CompositeActor::read(ObjInputStream& in)
{
    Actor::read(in);
    children_.clear();
    // Streams older than version 34 leave the composite without children.
    if (in.getVersion(-1) >= 34)
        readChildren(in);
    return this;
}

void CompositeActor::readChildren(ObjInputStream& in)
{
    readPointerArray<Actor>(in, &children_);
    // Adoption starts only after the whole array has been read.
    for (Actor* child : children_)
        adoptReadChild(child);
}

void CompositeActor::adoptReadChild(Actor* child)
{
    // An object referred to twice in the stream would already have a parent here. Accepting it
    // would give it two owners, and both would destroy it.
    if (child->getParent())
        throw LorpException("Actor with two parents in stream");
    child->setParent(this);
    // A scene held by an actor belongs to no production: it includes no common layers.
    if (auto* scene = dynamic_cast<Scene*>(child))
        scene->releaseCommonLayers();
}

void CompositeActor::resetScripts()
{
    Actor::resetScripts();
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->resetScripts();
}

void CompositeActor::accept(DesignVisitor& visitor)
{
    Actor::accept(visitor);
    if (visitor.isDone())
        return;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->accept(visitor);
        // Checked after each child, so a visitor that finishes deep in the tree also stops the
        // walk at every level above.
        if (visitor.isDone())
            return;
    }
}

void CompositeActor::collectActiveScripts(std::uint8_t trigger)
{
    Actor::collectActiveScripts(trigger);
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->collectActiveScripts(trigger);
}

void CompositeActor::relinkScripts()
{
    Actor::relinkScripts();
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->relinkScripts();
}

void CompositeActor::deleteScripts()
{
    // Children come first here, unlike in the other walks over scripts.
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->deleteScripts();
    Actor::deleteScripts();
}

Script* CompositeActor::findScriptUsing(DesignElement* element, bool excludeTrigger, bool detach)
{
    if (Script* script = Actor::findScriptUsing(element, excludeTrigger, detach))
        return script;
    // With detach each call answers none, so the loop does not stop early and every script in the
    // subtree is reached.
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (Script* script = children_[i]->findScriptUsing(element, excludeTrigger, detach))
            return script;
    return nullptr;
}

void CompositeActor::advanceTo(std::int32_t time)
{
    Actor::advanceTo(time);
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->advanceTo(time);
}

bool CompositeActor::contains(const DesignElement* element, int* index) const
{
    if (Actor::contains(element, index))
        return true;
    // The inner call gets no index, so a deeper level cannot overwrite it: an element anywhere
    // inside the third child gives 2.
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->contains(element, nullptr)) {
            if (index)
                *index = int(i);
            return true;
        }
    return false;
}

void CompositeActor::setColour(COLORREF colour)
{
    // Only the children are coloured; the composite's own setColour from Actor is not called.
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->setColour(colour);
}

void CompositeActor::setShown(bool shown)
{
    Actor::setShown(shown);
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->setShown(shown);
    notifyChanged();
}

void CompositeActor::setLocked(bool locked)
{
    Actor::setLocked(locked);
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->setLocked(locked);
}

bool CompositeActor::acceptsActionKind(bool timed, int kind) const
{
    if (Actor::acceptsActionKind(timed, kind))
        return true;
    // These four kinds are accepted only untimed; a timed 55 is refused unless Actor accepts it.
    return !timed && (kind == 55 || kind == 56 || kind == 57 || kind == 60);
}

void CompositeActor::copyChildrenFrom(const CompositeActor& other)
{
    // other must be a different composite, since the own children are destroyed before the copying
    // starts.
    while (!children_.empty())
        children_.release(0)->destroy();
    // Keeps insertChild from refitting, so the rectangle stays as it was while the copies arrive.
    copying_ = true;
    // A child whose class makes no copy of itself is left out.
    for (Actor* child : other.children_)
        if (Actor* copy = child->clone())
            appendChild(copy);
    copying_ = false;
}

void CompositeActor::beginUpdate(bool begin)
{
    // Nested pairs fit once: true, true, false, false gives depths 1, 2, 1, 0, and the fit runs at
    // 0. It does not ask fitsToChildren.
    updateDepth_ += begin ? 1 : -1;
    if (updateDepth_ == 0)
        fitToChildren();
}

void CompositeActor::insertChild(Actor* actor, unsigned index)
{
    if (!actor)
        return;
    // An index past the end appends: 9 in a list of three becomes 3.
    children_.insert(std::min<std::size_t>(index, children_.size()), actor);
    actor->setParent(this);
    actor->setLocked(isLocked());
    if (fitsToChildren() && updateDepth_ == 0 && !copying_)
        fitToChildren();
    // Sent last, so observers find the child in the list with its parent and lock state set.
    UpdateData data(actor, UpdateData::Added);
    notify(&data);
}

void CompositeActor::appendChild(Actor* actor) { insertChild(actor, unsigned(children_.size())); }

bool CompositeActor::removeChild(Actor* actor, bool ask)
{
    ProductionManager* manager = ProductionManager::instance();
    Production* production = manager ? manager->getProduction() : nullptr;
    std::vector<Script*> using_;
    if (ask && production) {
        // The walk runs only if the watches cannot tell; without detach it just looks and changes
        // nothing.
        const bool used = scriptsUsing(production, actor, using_)
                              ? !using_.empty()
                              : production->findScriptUsing(actor, true, false) != nullptr;
        if (used) {
            const int answer =
                MessageBox(nullptr,
                           gbText(u8"一个或多个动作使用该演员。\n这些动作将从该演员上被分离。\n继续吗？"),
                           gbText(u8"删除演员"), MB_OKCANCEL | MB_ICONQUESTION | MB_TASKMODAL);
            if (answer != IDOK)
                return false;
        }
    }
    // Detaching happens even when ask is false; only the question is skipped.
    if (production) {
        // Found again: the question may have let anything happen meanwhile.
        using_.clear();
        if (scriptsUsing(production, actor, using_)) {
            // What the tables' findScriptTargeting does with clearTargets.
            for (Script* script : using_) {
                script->setTarget(nullptr);
                script->group()->setTarget(nullptr);
            }
        } else {
            production->findScriptUsing(actor, true, true);
        }
    }
    // Announced while the actor is still in the list and still has its parent.
    UpdateData data(actor, UpdateData::Removed);
    notify(&data);
    int absoluteX = 0, absoluteY = 0;
    getAbsolutePosition(absoluteX, absoluteY);
    int x = 0, y = 0;
    actor->getPosition(x, y);
    // Adding the composite's absolute position keeps the actor in place on the stage once it has
    // no parent: a child at (10, 20) in a composite at (100, 50) gets (110, 70). Its path
    // waypoints move along, and no undo step is recorded.
    actor->setPosition(x + absoluteX, y + absoluteY, Store, true);
    children_.removeUnique(actor);
    ChangeManager::discardHistory();
    // The actor is not destroyed here; from now on the caller owns it.
    actor->setParent(nullptr);
    return true;
}

void CompositeActor::deleteChild(Actor* actor)
{
    // Sent before the removal, while the actor is still complete and in its place in the tree.
    actor->notifyGone();
    if (!removeChild(actor, false))
        return;
    actor->deleteScripts();
    actor->destroy();
}

void CompositeActor::getScale(float& x, float& y)
{
    // A zero design size is changed to 1 in the actor itself to avoid dividing by zero. Otherwise
    // a width of 200 shown at 300 gives 1.5.
    if (width_ == 0)
        width_ = 1;
    if (height_ == 0)
        height_ = 1;
    x = currentWidth_ / float(width_);
    y = currentHeight_ / float(height_);
}

bool CompositeActor::fitToChildren()
{
    RECT old;
    getBounds(old, false);
    RECT fitted{0, 0, 0, 0};
    for (Actor* child : children_) {
        RECT bounds;
        child->getBounds(bounds, false);
        // Child bounds are relative to this composite, so its own corner is added to bring them
        // into the coordinates of old.
        bounds.left += old.left;
        bounds.right += old.left;
        bounds.top += old.top;
        bounds.bottom += old.top;
        // A rectangle without area counts as nothing collected yet and is replaced, so the initial
        // zeros do not pull the union towards (0, 0). Without children the result stays all zero.
        if (fitted.right != fitted.left && fitted.bottom != fitted.top) {
            fitted.left = std::min(fitted.left, bounds.left);
            fitted.top = std::min(fitted.top, bounds.top);
            fitted.right = std::max(fitted.right, bounds.right);
            fitted.bottom = std::max(fitted.bottom, bounds.bottom);
        } else {
            fitted = bounds;
        }
    }
    x_ = std::int16_t(fitted.left);
    y_ = std::int16_t(fitted.top);
    width_ = std::int16_t(fitted.right - fitted.left);
    height_ = std::int16_t(fitted.bottom - fitted.top);
    // The current state follows at once, so an animated position or size is overwritten.
    currentX_ = x_;
    currentY_ = y_;
    currentWidth_ = width_;
    currentHeight_ = height_;
    // True when the rectangle changed; no observer is told here.
    return !(fitted == old);
}

// With this answer insertChild leaves the rectangle alone.
bool CompositeActor::fitsToChildren() const { return false; }

ObjInputStream& readLayerRef(ObjInputStream& in, Layer*& layer)
{
    layer = in.readRef<Layer>();
    return in;
}

ObjInputStream& readCompositeRef(ObjInputStream& in, CompositeActor*& composite)
{
    composite = in.readRef<CompositeActor>();
    return in;
}
