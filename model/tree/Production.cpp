/*
 * Builds, loads, stores, walks and takes down the tree below the stage: the scenes and the two
 * common layers. While loading, the stream's version and magic decide which fields are present,
 * and defaults fill the rest. Scenes hold plain pointers to the common layers, which this object
 * owns, so loading checks those pointers against its own layers and teardown takes them out of the
 * scenes before anything is deleted. Searches and visits ask the composite base first, then the
 * scenes, then the common layers.
 */
#include "model/tree/Production.h"

#include "framework/ObjectFactory.h"
#include "framework/observers/Modified.h"
#include "framework/observers/UpdateData.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/StreamKinds.h"
#include "framework/undo/ChangeManager.h"
#include "model/tree/Layer.h"
#include "model/tree/Scene.h"
#include "model/visitors/DesignVisitor.h"
#include "platform/text/Gb2312.h"

#include <memory>
#include <utility>

TAVU_REGISTER_CLASS(Production)

Production::Production()
    : CompositeActor(0, 0, 500, 260)
{
    name_ = gbText(u8"作品");
    commonBackgroundLayer_ = new Layer();
    commonForegroundLayer_ = new Layer();
    nameCommonLayers();
    // Setting up announced changes, but a new production is not modified.
    setModified(false);
}

Production::Production(ObjInputStream& in)
    : CompositeActor(in)
{
}

ClassId Production::classId() const { return ClassIds::Production; }

Production::~Production()
{
    // A scene that still listed a common layer would delete it along with its own children, and
    // the layer would then be destroyed twice.
    for (Scene* scene : scenes_)
        scene->releaseCommonLayers();
    // The member is emptied before destroy runs, so code reached during the layer's teardown finds
    // null here rather than a half-destroyed layer.
    if (commonBackgroundLayer_)
        std::exchange(commonBackgroundLayer_, nullptr)->destroy();
    if (commonForegroundLayer_)
        std::exchange(commonForegroundLayer_, nullptr)->destroy();
    scenes_.clear();
}

// Both layers must exist, since the pointers are used unchecked. read calls this at its end, so
// these fixed names replace those the layers had in the stream.
void Production::nameCommonLayers()
{
    commonBackgroundLayer_->setName(gbText(u8"普通背景层"));
    commonForegroundLayer_->setName(gbText(u8"普通前景层"));
}

void Production::write(ObjOutputStream& out)
{
    const bool presentation = out.getMagic() == PresentationMagic;
    if (presentation) {
        DesignElement::write(out);
        out << width_ << height_;
    } else {
        CompositeActor::write(out);
    }
    out << repeatCount_ << quickStart_;
    if (!presentation) {
        out << lockedToStageWindow_ << graphicsFolder_ << audioFolder_ << freeServer_ << backgroundColour
            << foregroundColour << reservedColour_ << reservedOption_ << reservedText_ << embeddingStyle_
            << transparentBackground_ << alternativeText_;
    }
    writePointerArray(out, &scenes_);
    // Null references keep both places filled in a presentation stream, so read can take two
    // references here in either form, background first.
    out.writeObject(presentation ? nullptr : commonBackgroundLayer_);
    out.writeObject(presentation ? nullptr : commonForegroundLayer_);
}

Pobject* Production::read(ObjInputStream& in)
{
    const int version = in.getVersion(-1);
    const bool presentation = in.getMagic() == PresentationMagic;
    if (version >= 101) {
        CompositeActor::read(in);
    } else {
        // Older productions were no actors: the actor fields keep a new actor's values.
        DesignElement::read(in);
        children_.clear();
        name_ = gbText(u8"作品");
    }
    scenes_.clear();
    commonBackgroundLayer_ = nullptr;
    commonForegroundLayer_ = nullptr;

    // Versions below 101 store the size at this point; from 101 on it belongs to the actor fields
    // read above.
    if (version < 101) {
        if (version >= 50) {
            in >> width_ >> height_;
        } else {
            // Before version 50 each size takes 32 bits in the stream. The casts keep the low 16
            // bits: 500 stays 500, while 70000 would become 4464.
            std::int32_t width = 0, height = 0;
            in >> width >> height;
            width_ = std::int16_t(width);
            height_ = std::int16_t(height);
        }
        x_ = 0;
        y_ = 0;
    }

    in >> repeatCount_;
    // Set before the version test, so that a file below 68, which has no such field, does not
    // leave an earlier value standing.
    quickStart_ = false;
    if (version >= 68)
        in >> quickStart_;
    // These seven fields come together or not at all: a version 60 design supplies them, while a
    // presentation of the same version takes the defaults below.
    if (!presentation && version >= 56) {
        in >> lockedToStageWindow_ >> graphicsFolder_ >> audioFolder_ >> freeServer_ >> backgroundColour >>
            foregroundColour >> reservedColour_;
    } else {
        lockedToStageWindow_ = false;
        graphicsFolder_ = gbText(u8"图形");
        audioFolder_ = gbText(u8"音频");
        freeServer_ = false;
        backgroundColour = 0xFFFFFF;
        // COLORREF keeps blue in its highest colour byte, so this default is blue, whereas a newly
        // made production starts with black.
        foregroundColour = 0xFF0000;
        reservedColour_ = 0xFFFFFF;
    }
    // Each group has its own first version. A version 100 design reads these two fields but takes
    // the defaults for the embedding style, the transparent background and the alternative text.
    if (!presentation && version >= 80) {
        in >> reservedOption_ >> reservedText_;
    } else {
        reservedOption_ = 1;
        reservedText_.clear();
    }
    embeddingStyle_ = 0;
    transparentBackground_ = false;
    if (!presentation && version >= 113)
        in >> embeddingStyle_ >> transparentBackground_;
    alternativeText_.clear();
    if (!presentation && version >= 114)
        in >> alternativeText_;

    std::uint16_t count = 0;
    in >> count;
    for (std::uint16_t i = 0; i < count; ++i) {
        in.check();
        // An object of another class leaves no gap, so the list can end up shorter than count. The
        // back pointer has to be set here because Scene::read leaves it null.
        if (Scene* scene = in.readOwnedOrNone<Scene>()) {
            scenes_.push_back(scene);
            scene->setProduction(this);
        }
    }
    // Files below version 50 carry a list of objects here that the production does not keep. They
    // still have to be read, or the common layers would be looked for at the wrong place.
    if (version < 50) {
        std::uint16_t scripts = 0;
        in >> scripts;
        for (std::uint16_t i = 0; i < scripts; ++i) {
            in.check();
            in.discard(in.readObject());
        }
    }
    // The scenes read above may already point to these layers, but have left them unclaimed; only
    // here do they get their owner.
    if (version >= 38) {
        commonBackgroundLayer_ = in.readOwnedOrNone<Layer>();
        commonForegroundLayer_ = in.readOwnedOrNone<Layer>();
    }
    in.check();
    // Below version 38, or where the stream holds null, an empty layer takes the place, so both
    // pointers are set from here on.
    if (!commonBackgroundLayer_)
        commonBackgroundLayer_ = new Layer();
    if (!commonForegroundLayer_)
        commonForegroundLayer_ = new Layer();
    // A scene may include only the production's own layers, each in its place. A common
    // layer's parent is the last scene that includes it.
    for (Scene* scene : scenes_) {
        // A scene without a foreground layer passes. A foreign one cannot be accepted: the scene
        // did not claim it and the production does not own it, so nobody would delete it.
        if (scene->getForegroundLayer() && scene->getForegroundLayer() != commonForegroundLayer_)
            throw LorpException("Scene includes a foreign foreground layer");
        if (scene->getBackgroundLayer() && scene->getBackgroundLayer() != commonBackgroundLayer_)
            throw LorpException("Scene includes a foreign background layer");
        for (Layer* common : {scene->getForegroundLayer(), scene->getBackgroundLayer()})
            if (common)
                common->setParent(scene);
    }
    nameCommonLayers();
    return this;
}

// Timing plays no part: kinds 1 and 30 are accepted either way, 0 and 31 are refused.
bool Production::acceptsActionKind(bool, int kind) const { return kind >= 1 && kind <= 30; }

void Production::accept(DesignVisitor& visitor)
{
    CompositeActor::accept(visitor);
    if (visitor.isDone())
        return;
    // The size is read anew on each turn and no iterator is held, so the loop copes with a visitor
    // that lengthens the list.
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        scenes_[i]->accept(visitor);
        if (visitor.isDone())
            return;
    }
    for (Layer* layer : {commonBackgroundLayer_, commonForegroundLayer_}) {
        if (!layer)
            continue;
        layer->accept(visitor);
        if (visitor.isDone())
            return;
    }
}

Script* Production::findScriptUsing(DesignElement* element, bool excludeTrigger, bool detach)
{
    // The first hit is the one returned, in the order base, scenes, foreground layer, background
    // layer. Once a script is found, no further scene is asked.
    Script* found = CompositeActor::findScriptUsing(element, excludeTrigger, detach);
    for (std::size_t i = 0; !found && i < scenes_.size(); ++i)
        found = scenes_[i]->findScriptUsing(element, excludeTrigger, detach);
    // The common layers are always asked, so detaching reaches them too.
    for (Layer* layer : {commonForegroundLayer_, commonBackgroundLayer_}) {
        if (!layer)
            continue;
        Script* script = layer->findScriptUsing(element, excludeTrigger, detach);
        if (!found)
            found = script;
    }
    return found;
}

void Production::relinkScripts()
{
    CompositeActor::relinkScripts();
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        scenes_[i]->relinkScripts();
}

Scene* Production::findSceneContaining(const DesignElement* element) const
{
    // The test comes before the decrement, so three scenes are tried as 2, 1, 0, and an empty list
    // ends the loop at once although i is unsigned.
    for (std::size_t i = scenes_.size(); i-- > 0;)
        if (scenes_[i]->contains(element))
            return scenes_[i];
    return nullptr;
}

void Production::setStageSize(std::int16_t width, std::int16_t height)
{
    width_ = width;
    height_ = height;
}

void Production::getStageSize(std::int16_t& width, std::int16_t& height) const
{
    width = width_;
    height = height_;
}

void Production::insertScene(Scene* scene, int index)
{
    if (!scene)
        return;
    // With three scenes, index 3 inserts at the end and 4 or -1 appends, which gives the same
    // place. The scene's back pointer is not set here; it must come from its constructor or from
    // setProduction.
    if (index < 0 || std::size_t(index) > scenes_.size())
        scenes_.push_back(scene);
    else
        scenes_.insert(std::size_t(index), scene);
}

void Production::removeScene(Scene* scene)
{
    // Only a scene of this production is the production's to destroy.
    if (!scenes_.remove(scene))
        return;
    // No recorded step may refer to what goes with the scene.
    ChangeManager::discardHistory();
    // Sent after the scene has left the list but before it is destroyed: observers see the list
    // without it and can still use the scene itself.
    UpdateData data(scene, UpdateData::Removed);
    notify(&data);
    // This also takes the common layers out of the scene before deleting, so their scripts survive
    // for the other scenes.
    scene->deleteScripts();
    scene->destroy();
}

bool Production::isReferenced(DesignElement* element) { return findScriptUsing(element, true, false) != nullptr; }
void Production::reservedHook() {}

Scene* Production::sceneAt(int index) const
{
    // Any int may be passed: with two scenes, 0 and 1 give a scene, while -1 and 2 give null.
    if (index < 0 || std::size_t(index) >= scenes_.size())
        return nullptr;
    return scenes_[std::size_t(index)];
}

int Production::indexOfScene(const Scene* scene) const { return scenes_.indexOf(scene); }
void Production::setRepeatCount(std::uint8_t count) { repeatCount_ = count; }
std::uint8_t Production::getRepeatCount() const { return repeatCount_; }
void Production::setLockedToStageWindow(bool locked) { lockedToStageWindow_ = locked; }
bool Production::isLockedToStageWindow() const { return lockedToStageWindow_; }
void Production::setGraphicsFolder(const std::string& folder) { graphicsFolder_ = folder; }
std::string Production::getGraphicsFolder() const { return graphicsFolder_; }
void Production::setAudioFolder(const std::string& folder) { audioFolder_ = folder; }
std::string Production::getAudioFolder() const { return audioFolder_; }
void Production::setFreeServer(bool freeServer) { freeServer_ = freeServer; }
bool Production::isFreeServer() const { return freeServer_; }
void Production::setQuickStart(bool quickStart) { quickStart_ = quickStart; }
bool Production::isQuickStart() const { return quickStart_; }
void Production::setReservedOption(std::uint8_t value) { reservedOption_ = value; }
std::uint8_t Production::getReservedOption() const { return reservedOption_; }
std::uint8_t Production::getEmbeddingStyle() const { return embeddingStyle_; }
void Production::setEmbeddingStyle(std::uint8_t style) { embeddingStyle_ = style; }
bool Production::isTransparentBackground() const { return transparentBackground_; }
void Production::setTransparentBackground(bool transparent) { transparentBackground_ = transparent; }
std::string Production::getAlternativeText() const { return alternativeText_; }
void Production::setAlternativeText(const std::string& text) { alternativeText_ = text; }

ObjInputStream& readProduction(ObjInputStream& in, Production*& production)
{
    production = in.readRef<Production>();
    return in;
}

Production* productionOf(const DesignElement* element)
{
    // An element that is no actor gives none at once. The climb ends at the first scene, which
    // answers from its back pointer even when that is null; nothing above the scene is tried.
    for (auto* actor = dynamic_cast<const Actor*>(element); actor; actor = actor->getParent()) {
        if (auto* production = dynamic_cast<const Production*>(actor))
            return const_cast<Production*>(production);
        if (auto* scene = dynamic_cast<const Scene*>(actor))
            return scene->getProduction();
    }
    return nullptr;
}
