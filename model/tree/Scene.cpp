/*
 * Manages a scene's layers, end action and playback settings, keeping what the scene owns apart
 * from the two common layers it borrows from its production. Borrowed and owned layers share one
 * child list, so the destructor and deleteScripts take the borrowed ones out before anything is
 * deleted. Loading has two stages for the same reason: children are parked unclaimed, the layer
 * references stored behind them are read, and only then is each child claimed or left to the
 * production. Where a stream stores no layer references, the children are gathered into a new main
 * layer.
 */
#include "model/tree/Scene.h"

#include "framework/ObjectFactory.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/StreamKinds.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/TargetedScript.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "platform/text/Gb2312.h"

#include <memory>
#include <vector>

TAVU_REGISTER_CLASS(Scene)

namespace {
// The end-action kind of older files that meant "the scene never ends".
constexpr std::uint8_t OldNeverEndsKind = 6;
} // namespace

Scene::Scene(Production* production)
    : TimedContainer(0, 0, 32000, 32000)
    , title_(gbText(u8"无标题"))
    , backgroundColour_(production ? production->backgroundColour : 0xFFFFFF)
    , production_(production)
{
    // The unique_ptr guards the layer only until insertChild takes it over; mainLayer_ is a plain
    // pointer to one of the children and must not be deleted through.
    auto layer = std::make_unique<Layer>();
    layer->setName(gbText(u8"主层"));
    mainLayer_ = layer.get();
    insertChild(layer.release(), 0);
}

Scene::Scene(ObjInputStream& in)
    : TimedContainer(in)
{
}

ClassId Scene::classId() const { return ClassIds::Scene; }

Scene::~Scene()
{
    // The common layers are the production's: they leave the list untouched.
    releaseCommonLayers();
    // release empties the pointer first, so the action is ended by destroy alone and not deleted a
    // second time by the unique_ptr.
    if (endAction_)
        endAction_.release()->destroy();
}

void Scene::write(ObjOutputStream& out)
{
    TimedContainer::write(out);
    out << frameInterval_ << title_ << backgroundColour_ << repeatCount_ << transitionKind_ << transitionSpeed_
        << transitionColour_;
    // Holds its place in the format only: read takes this reference without keeping it.
    out.writeObject(production_);
    out.writeObject(endAction_.get());
    if (out.getMagic() != PresentationMagic) {
        out.writeObject(mainLayer_);
        out.writeObject(foregroundLayer_);
        out.writeObject(backgroundLayer_);
    }
}

void Scene::readChildren(ObjInputStream& in)
{
    // Which children are the production's common layers is known only once the layer
    // references at the end of the scene are read; until then nothing is claimed.
    std::uint16_t count = 0;
    in >> count;
    for (std::uint16_t i = 0; i < count; ++i) {
        in.check();
        Pobject* object = in.readObject();
        // A null reference takes no place, so three references with one null among them give two
        // children.
        if (!object)
            continue;
        auto* actor = dynamic_cast<Actor*>(object);
        // Stricter than the production's scene list, where an object of the wrong class is merely
        // passed over: here it ends the load.
        if (!actor)
            throw lorpError("Unexpected class in stream: %d", int(object->classId()));
        readChildren_.push_back(actor);
    }
    in.check();
}

void Scene::adoptReadChildren(ObjInputStream& in)
{
    auto isReadChild = [this](const Layer* layer) { return layer && readChildren_.contains(layer); };
    // A stored reference counts only if the same layer is also among the children just read;
    // otherwise the pointer would name a layer the scene does not list.
    if (!isReadChild(foregroundLayer_))
        foregroundLayer_ = nullptr;
    if (!isReadChild(backgroundLayer_))
        backgroundLayer_ = nullptr;
    // Relies on the two common pointers being settled above. The main layer belongs to the scene,
    // so it cannot at the same time be a layer that is left to the production.
    if (!isReadChild(mainLayer_) || isCommonLayer(mainLayer_))
        mainLayer_ = nullptr;
    bool foregroundSeen = false, backgroundSeen = false;
    for (Actor* child : readChildren_) {
        if (isCommonLayer(child)) {
            // One flag for each role: a foreground and a background layer, each listed once, both
            // pass, but a second entry of either one throws.
            bool& seen = child == foregroundLayer_ ? foregroundSeen : backgroundSeen;
            if (seen)
                throw LorpException("Common layer listed twice in a scene");
            seen = true;
            // Its parent is set by the production that lists the scene, if one does.
        } else {
            // Checked before claiming: a claimed child that is not kept would be lost.
            if (child->getParent())
                throw LorpException("Actor with two parents in stream");
            in.claim(child);
            adoptReadChild(child);
        }
        // Common and own layers go in together in stream order, which keeps the order from back to
        // front.
        children_.push_back(child);
    }
    // Only the parking list is emptied. It does not own its entries, so the children live on in
    // children_.
    readChildren_.clear();
}

void Scene::readEndAction(ObjInputStream& in, int version)
{
    Pobject* object = in.readObject();
    // Null and objects of another class both give a null action and end in the discard below. An
    // old never-ending action takes the same way, once it has set the duration.
    auto* action = dynamic_cast<TargetedScript*>(object);
    // The old never-ending kind becomes the duration.
    if (action && action->getKind() == OldNeverEndsKind) {
        duration_ = NeverEnds;
        action = nullptr;
    }
    // What is not kept stays with the stream, which may still refer to it.
    if (!action) {
        in.discard(object);
        return;
    }
    // The script passes from the stream to endAction_, so that it has just one owner.
    in.claim(action);
    endAction_.reset(action);
    action->setTriggerActor(this);
    // For these versions the scene becomes the target, whatever the script brought along.
    if (version < 50)
        action->setTarget(this);
}

Pobject* Scene::read(ObjInputStream& in)
{
    const int version = in.getVersion(-1);
    const bool presentation = in.getMagic() == PresentationMagic;
    // Children parked by an earlier read that failed must not mix with those of this one.
    readChildren_.clear();
    TimedContainer::read(in);
    traceFlag_ = 0;
    production_ = nullptr;
    // Null until the references are read: if the read fails before that, the destructor has no
    // stale layer address to look for.
    mainLayer_ = nullptr;
    foregroundLayer_ = nullptr;
    backgroundLayer_ = nullptr;
    if (endAction_)
        endAction_.release()->destroy();

    in >> frameInterval_ >> title_;
    if (version < 38)
        in >> duration_;
    in >> backgroundColour_ >> repeatCount_;
    if (version >= 40) {
        in >> transitionKind_ >> transitionSpeed_;
    } else {
        transitionKind_ = 0;
        transitionSpeed_ = 1;
    }
    // The fallback needs the background colour already read: a version 45 file, for example, has a
    // transition kind and speed of its own but uses the scene's background colour for the
    // transition.
    if (version >= 49)
        in >> transitionColour_;
    else
        transitionColour_ = backgroundColour_;
    // The production that lists the scene sets it; a stored one may be any object of the
    // stream, even one the reader throws away.
    in.readRef<Production>();
    if (version >= 40)
        readEndAction(in, version);
    // The qualified call bypasses the override above. Productions store common layers only from
    // version 38, so these children need no parking.
    if (version < 34)
        CompositeActor::readChildren(in);

    const bool storesLayers = version >= 66 && !presentation;
    if (storesLayers) {
        readLayerRef(in, mainLayer_);
        readLayerRef(in, foregroundLayer_);
        readLayerRef(in, backgroundLayer_);
    }
    in.check();
    // Needed in both cases: without stored references all three layer pointers are null, so no
    // parked child counts as common and each one is claimed.
    adoptReadChildren(in);

    if (!storesLayers) {
        foregroundLayer_ = nullptr;
        backgroundLayer_ = nullptr;
        auto layer = std::make_unique<Layer>();
        layer->setName(gbText(u8"主层"));
        // The pointers are copied before the list is emptied, because the actors must survive the
        // move. Three actors directly in the scene become one main layer holding three actors.
        std::vector<Actor*> former(children_.begin(), children_.end());
        children_.raw().clear();
        for (Actor* child : former) {
            // The actor has just left the scene's list; with its parent cleared, appendChild gets
            // an actor that belongs nowhere.
            child->setParent(nullptr);
            layer->appendChild(child);
        }
        mainLayer_ = layer.get();
        // Going straight to the list sets no parent, which is why setParent has to follow.
        children_.push_back(layer.release());
        mainLayer_->setParent(this);
    }
    // Comes last, so that whatever size the base read is replaced by the fixed size of a scene.
    width_ = 32000;
    height_ = 32000;
    return this;
}

void Scene::description(std::string& out) { out = gbText(u8"布景：“") + title_ + gbText(u8"”"); }

bool Scene::acceptsActionKind(bool timed, int kind) const
{
    // Asks DesignElement by name, passing over the container classes between, and adds the trace
    // action, but only untimed.
    return DesignElement::acceptsActionKind(timed, kind) || (!timed && kind == ActionKinds::Trace);
}

void Scene::resetScripts()
{
    TimedContainer::resetScripts();
    traceFlag_ = 1;
    if (ProductionManager* manager = ProductionManager::instance())
        manager->stageRefreshHook();
}

Script* Scene::findScriptUsing(DesignElement* element, bool excludeTrigger, bool detach)
{
    // The children go first, so the end action is reported only when none of them has a match.
    if (Script* script = TimedContainer::findScriptUsing(element, excludeTrigger, detach))
        return script;
    if (endAction_ && endAction_->refersTo(element, excludeTrigger))
        return endAction_.get();
    return nullptr;
}

void Scene::relinkScripts()
{
    TimedContainer::relinkScripts();
    if (endAction_)
        endAction_->resolveLinks();
}

void Scene::deleteScripts()
{
    // The base would otherwise reach the common layers through the child list and delete scripts
    // that other scenes share.
    if (backgroundLayer_)
        setUseBackgroundLayer(false);
    if (foregroundLayer_)
        setUseForegroundLayer(false);
    if (endAction_)
        endAction_.release()->destroy();
    TimedContainer::deleteScripts();
}

bool Scene::removeChild(Actor* actor, bool ask)
{
    if (!actor)
        return false;
    CompositeActor* parent = actor->getParent();
    // Direct children must go to the base version: calling removeChild on the parent would enter
    // this method again without end.
    if (parent == this)
        return TimedContainer::removeChild(actor, ask);
    // An actor outside the scene's tree is left alone.
    return parent ? parent->removeChild(actor, ask) : false;
}

// Name and title are one string, so setName and setTitle have the same effect; the name_ member is
// not touched.
void Scene::setName(const std::string& name) { title_ = name; }
std::string Scene::getName() const { return title_; }

void Scene::setUseForegroundLayer(bool include)
{
    // Including twice would list the production's layer twice and delete it with the scene.
    if (include) {
        Layer* common = production_ ? production_->getCommonForegroundLayer() : nullptr;
        if (foregroundLayer_ || !common)
            return;
        appendChild(common);
        foregroundLayer_ = common;
    } else {
        if (!foregroundLayer_)
            return;
        // The base is called directly because a common layer's parent may be another scene that
        // includes it, and this class's removeChild would pass the call on to that scene. The
        // pointer is cleared afterwards, as it names the layer to remove.
        TimedContainer::removeChild(foregroundLayer_, false);
        foregroundLayer_ = nullptr;
    }
}

void Scene::setUseBackgroundLayer(bool include)
{
    if (include) {
        Layer* common = production_ ? production_->getCommonBackgroundLayer() : nullptr;
        if (backgroundLayer_ || !common)
            return;
        // Position 0 is the back. A scene with just its main layer becomes background, main, and
        // with the foreground appended background, main, foreground.
        insertChild(common, 0);
        backgroundLayer_ = common;
    } else {
        if (!backgroundLayer_)
            return;
        TimedContainer::removeChild(backgroundLayer_, false);
        backgroundLayer_ = nullptr;
    }
}

bool Scene::isEmpty() const
{
    // Each pointer may be null. A single actor in an included common layer is enough for the scene
    // not to count as empty.
    for (const Layer* layer : {foregroundLayer_, mainLayer_, backgroundLayer_})
        if (layer && !layer->children().empty())
            return false;
    return true;
}

void Scene::appendTo(Actor* actor, CompositeActor* composite)
{
    // A given composite is used as it is. Otherwise the current layer, the main layer and the
    // scene itself are tried in turn, so the append below never meets null.
    if (!composite) {
        ProductionManager* manager = ProductionManager::instance();
        composite = manager ? manager->getCurrentLayer() : nullptr;
    }
    // Without a current layer the actor still gets an owner.
    if (!composite)
        composite = mainLayer_ ? static_cast<CompositeActor*>(mainLayer_) : this;
    composite->appendChild(actor);
}

std::string Scene::getTitle() const { return title_; }
void Scene::setTitle(const std::string& title) { title_ = title; }
COLORREF Scene::getBackgroundColour() const { return backgroundColour_; }

void Scene::setBackgroundColour(COLORREF colour)
{
    backgroundColour_ = colour;
    notifyChanged();
}

COLORREF Scene::getTransitionColour() const { return transitionColour_; }
void Scene::setTransitionColour(COLORREF colour) { transitionColour_ = colour; }
std::int16_t Scene::getFrameInterval() const { return frameInterval_; }
void Scene::setFrameInterval(std::int16_t ms) { frameInterval_ = ms; }
std::uint8_t Scene::getRepeatCount() const { return repeatCount_; }
void Scene::setRepeatCount(std::uint8_t count) { repeatCount_ = count; }
std::uint8_t Scene::getTransitionKind() const { return transitionKind_; }
void Scene::setTransitionKind(std::uint8_t kind) { transitionKind_ = kind; }
std::uint8_t Scene::getTransitionSpeed() const { return transitionSpeed_; }
void Scene::setTransitionSpeed(std::uint8_t speed) { transitionSpeed_ = speed; }

void Scene::setEndAction(TargetedScript* action)
{
    // The held action is destroyed before the new one is stored, so the argument must be a
    // different object. Null just removes the action.
    if (endAction_)
        endAction_.release()->destroy();
    endAction_.reset(action);
    if (action)
        action->setTriggerActor(this);
}

void Scene::releaseCommonLayers()
{
    // Compared by address only: during a failed read the layers may already be gone.
    while (foregroundLayer_ && children_.remove(foregroundLayer_)) {
    }
    // Repeats until remove finds no further entry, so the child list keeps no address it could
    // delete later; a null pointer skips the loop.
    while (backgroundLayer_ && children_.remove(backgroundLayer_)) {
    }
    foregroundLayer_ = nullptr;
    backgroundLayer_ = nullptr;
}

bool Scene::isCommonLayer(const Actor* actor) const
{
    // The null test matters: while a common layer is not included its pointer is null, and a null
    // actor would compare equal to it.
    return actor && (actor == foregroundLayer_ || actor == backgroundLayer_);
}

ObjInputStream& readSceneRef(ObjInputStream& in, Scene*& scene)
{
    scene = in.readRef<Scene>();
    return in;
}
