/*
 * Plays a text through three phases, arrival, view and leaving, each driven by an effect script in
 * the scene-start table. The text is a child of the container, while the generated actors live in
 * a separate group, letters_, which is not a child and so gets script, time and visitor calls
 * forwarded by hand. A Changed notification runs rebuild, which empties the group and lets the
 * phase scripts apply their effects to the text again. While rebuildSuspended_ is set, rebuild
 * empties but applies nothing; construction and read rely on this until text, phases and letters
 * are in place.
 */
#include "model/actors/TextEffectActor.h"

#include "framework/ObjectFactory.h"
#include "framework/observers/UpdateData.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/StreamKinds.h"
#include "model/actors/TextActor.h"
#include "model/effects/NoEffect.h"
#include "model/effects/TimeRefs.h"
#include "model/scripts/EffectScript.h"
#include "model/scripts/ScriptTable.h"
#include "model/scripts/ScriptText.h"
#include "model/tree/Scene.h"
#include "model/visitors/DesignVisitor.h"
#include "platform/text/Gb2312.h"

#include <vector>

TAVU_REGISTER_CLASS(TextEffectActor)

namespace {
constexpr std::int32_t defaultDuration = 10000;
constexpr int phaseCount = 3;
} // namespace

TextEffectActor::TextEffectActor(TextActor* text, int x, int y, int width, int height)
    : ContainerActor(x, y, width, height)
    , rebuildSuspended_(1)
{
    makeLetters();
    sourceText_.set(text);
    // Looked up while the text still has its parent, because the text is detached below and the
    // scene's duration is needed after that.
    Scene* scene = text ? text->findScene() : nullptr;
    if (text) {
        if (CompositeActor* parent = text->getParent())
            parent->removeChild(text, false);
        // Not recorded: undoing it would displace the text by its own position.
        text->setPosition(0, 0, Store, false);
        text->resetScripts();
        appendChild(text);
    }
    std::int32_t duration = scene ? scene->getDuration(true) : defaultDuration;
    if (duration >= TimedContainer::MaxTimelineMs)
        duration = defaultDuration;
    // The chained times split the duration: 10000 / 3 is 3333, so the phases end at 3333, 6666 and
    // 9999, and each later start refers to the end before it.
    const std::int32_t third = duration / 3;
    auto* arrivalStart = new TimeRefHolder(0);
    auto* arrivalEnd = new TimeRefHolder(arrivalStart, third, false);
    auto* viewStart = new TimeRefHolder(arrivalEnd, 0, true);
    auto* viewEnd = new TimeRefHolder(viewStart, third, false);
    auto* leavingStart = new TimeRefHolder(viewEnd, 0, true);
    auto* leavingEnd = new TimeRefHolder(leavingStart, third, false);
    EffectScript* const scripts[phaseCount] = {
        new EffectScript(this, EffectPhases::Arrival, arrivalStart, arrivalEnd),
        new EffectScript(this, EffectPhases::View, viewStart, viewEnd),
        new EffectScript(this, EffectPhases::Leaving, leavingStart, leavingEnd),
    };
    for (int phase = 0; phase < phaseCount; ++phase) {
        phases_[phase].setSubject(scripts[phase]);
        addScript(TriggerEvents::SceneStart, scripts[phase]);
    }
    rebuildSuspended_ = 0;
}

TextEffectActor::TextEffectActor(ObjInputStream& in)
    : ContainerActor(in)
    , rebuildSuspended_(1)
{
}

ClassId TextEffectActor::classId() const { return ClassIds::TextEffectActor; }

void TextEffectActor::write(ObjOutputStream& out)
{
    ContainerActor::write(out);
    // read takes the objects back in this order: phases, text, letters. A missing phase is still
    // written, as null, to keep the places.
    for (int phase = 0; phase < phaseCount; ++phase)
        out.writeObject(phaseScript(phase));
    out.writeObject(getSourceText());
    // Placed on the stage, the letters stand where this actor does.
    const bool presentation = out.getMagic() == PresentationMagic && letters_;
    // The parent is lent for the write and taken back afterwards, since the group is not one of
    // this actor's children.
    if (presentation)
        letters_->setParent(this);
    out.writeObject(letters_);
    if (presentation)
        letters_->setParent(nullptr);
}

Pobject* TextEffectActor::read(ObjInputStream& in)
{
    rebuildSuspended_ = 1;
    ContainerActor::read(in);
    EffectScript* stored[phaseCount] = {};
    for (EffectScript*& script : stored)
        script = in.readRef<EffectScript>();
    auto* text = dynamic_cast<TextActor*>(in.readRef<Actor>());
    // The reference must lead to one of the children that ContainerActor::read restored; null,
    // another class or a text outside this container ends the read.
    if (!text || !children_.contains(text))
        throw LorpException("Text-effect actor without its text in stream");
    sourceText_.set(text);
    Pobject* object = in.readObject();
    auto* letters = dynamic_cast<CompositeActor*>(object);
    // The cast also lets derived classes through, so the class id is compared as well. An accepted
    // group is claimed from the stream; otherwise the object is discarded and an empty group is
    // made below.
    if (letters && letters->classId() == ClassIds::CompositeActor) {
        in.claim(letters);
    } else {
        in.discard(object);
        letters = nullptr;
    }

    // The phases are settled before the letters are in place: a script's start moved
    // by its table rebuilds, which would throw the stored letters away.
    const ScriptTable* table = findScriptTable(TriggerEvents::SceneStart);
    for (int phase = 0; phase < phaseCount; ++phase) {
        EffectScript* script = stored[phase];
        // A script stored for two phases stays with the earlier one, so each phase ends up with a
        // script of its own.
        for (int before = 0; script && before < phase; ++before)
            if (stored[before] == script)
                script = nullptr;
        // A script outside the scene-start table counts as missing too. Phases are settled in
        // ascending order because makeMissingPhase takes its start from the phase before.
        if (!script || !table || !table->findGroupOf(script))
            script = makeMissingPhase(phase);
        script->bindTarget(this);
        phases_[phase].setSubject(script);
    }

    if (letters_)
        letters_->destroy();
    letters_ = letters;
    if (!letters_)
        makeLetters();
    rebuildSuspended_ = 0;
    return this;
}

// The lists go first so that none still points at a letter when the group is destroyed; the
// scripts follow, since clearing needs them alive.
TextEffectActor::~TextEffectActor()
{
    clearActorLists();
    if (letters_)
        letters_->destroy();
    letters_ = nullptr;
    destroyPhaseScripts();
}

void TextEffectActor::makeLetters()
{
    letters_ = new CompositeActor(0, 0, 32000, 32000);
    letters_->setShown(false);
}

EffectScript* TextEffectActor::makeMissingPhase(int phase)
{
    // The new phase has no length: if the phase before ends at 3333, this one starts and ends at
    // 3333. Phase 0 starts at 0.
    EffectScript* before = phase > 0 ? phaseScript(phase - 1) : nullptr;
    auto* start = before ? new TimeRefHolder(before->getEndRef(), 0, true) : new TimeRefHolder(0);
    auto* end = new TimeRefHolder(start, 0, false);
    auto* script = new EffectScript(this, phase, start, end);
    ScriptTable* table = findScriptTable(TriggerEvents::SceneStart);
    if (!table) {
        table = new ScriptTable(TriggerEvents::SceneStart);
        scriptTables_.push_back(table);
        table->setOwner(this);
    }
    table->addReadScript(script, this);
    return script;
}

void TextEffectActor::clearActorLists()
{
    for (int phase = 0; phase < phaseCount; ++phase)
        if (EffectScript* script = phaseScript(phase))
            script->actorList().clear();
}

void TextEffectActor::destroyPhaseScripts()
{
    ScriptTable* table = findScriptTable(TriggerEvents::SceneStart);
    Script* detached[phaseCount] = {};
    // Detaching is finished before the first script is destroyed, so the table holds none of them
    // while they go. Without a table nothing is destroyed here.
    for (int phase = 0; phase < phaseCount; ++phase)
        if (EffectScript* script = phaseScript(phase); script && table)
            detached[phase] = table->detachScript(script);
    // Later phases' times point into the earlier ones'.
    for (int phase = phaseCount - 1; phase >= 0; --phase)
        if (detached[phase])
            detached[phase]->destroy();
}

void TextEffectActor::notify(UpdateData* data)
{
    ContainerActor::notify(data);
    if (data && data->kind() == UpdateData::Changed)
        rebuild();
}

void TextEffectActor::description(std::string& out)
{
    std::string own;
    Actor::description(own);
    std::string text;
    if (TextActor* source = getSourceText())
        source->description(text);
    out = formatText(gbText(u8"效果：%s，效果应用到：%s").c_str(), own.c_str(), text.c_str());
}

void TextEffectActor::resetScripts()
{
    ContainerActor::resetScripts();
    if (letters_)
        letters_->resetScripts();
}

void TextEffectActor::accept(DesignVisitor& visitor)
{
    ContainerActor::accept(visitor);
    if (letters_ && !visitor.isDone())
        letters_->accept(visitor);
}

void TextEffectActor::collectActiveScripts(std::uint8_t trigger)
{
    ContainerActor::collectActiveScripts(trigger);
    if (letters_)
        letters_->collectActiveScripts(trigger);
}

void TextEffectActor::relinkScripts()
{
    ContainerActor::relinkScripts();
    if (letters_)
        letters_->relinkScripts();
}

void TextEffectActor::deleteScripts()
{
    ContainerActor::deleteScripts();
    if (letters_)
        letters_->deleteScripts();
}

void TextEffectActor::advanceTo(std::int32_t time)
{
    ContainerActor::advanceTo(time);
    if (letters_)
        letters_->advanceTo(time);
}

void TextEffectActor::appendProperties(PropertyList& list)
{
    // The text's properties stand in for this actor's own, so applyProperty has to pick its
    // receiver by the same test.
    if (TextActor* text = getSourceText())
        text->appendProperties(list);
    else
        ContainerActor::appendProperties(list);
}

void TextEffectActor::applyProperty(PropertyDescriptor& descriptor)
{
    if (TextActor* text = getSourceText())
        text->applyProperty(descriptor);
    else
        ContainerActor::applyProperty(descriptor);
}

void TextEffectActor::rebuild()
{
    if (!letters_)
        return;
    clearActorLists();
    std::vector<Actor*> generated;
    // Swapped out first, so the group is already empty while its former actors are told and
    // destroyed, and code that looks at it then meets no dying actor.
    generated.swap(letters_->children().raw());
    for (Actor* actor : generated) {
        UpdateData gone(actor, UpdateData::Gone);
        actor->notify(&gone);
        actor->destroy();
    }
    TextActor* text = getSourceText();
    if (rebuildSuspended_ != 0 || !text)
        return;
    for (int phase = 0; phase < phaseCount; ++phase)
        if (EffectScript* script = phaseScript(phase))
            script->applyEffect(text);
}

void TextEffectActor::setEffect(int phase, Effect* effect)
{
    // Callers give the effect away: it goes to the script or, for a phase such as 3 that has none,
    // is deleted here.
    if (EffectScript* script = phaseScript(phase))
        script->setEffect(effect);
    else
        delete effect;
}

Effect* TextEffectActor::getEffect(int phase) const
{
    EffectScript* script = phaseScript(phase);
    return script ? script->getEffect() : nullptr;
}

bool TextEffectActor::hasOnlyNoEffects() const
{
    for (int phase = 0; phase < phaseCount; ++phase) {
        Effect* effect = getEffect(phase);
        // A phase without a script or effect counts as having no effect, so an actor without
        // scripts answers true.
        if (effect && !dynamic_cast<NoEffect*>(effect))
            return false;
    }
    return true;
}

TextActor* TextEffectActor::releaseText()
{
    destroyPhaseScripts();
    TextActor* text = getSourceText();
    // Cleared before the text is removed, so that a rebuild set off by the removal finds no text
    // to apply.
    sourceText_.set(nullptr);
    if (!text || !children_.contains(text))
        return nullptr;
    removeChild(text, false);
    return text;
}

void TextEffectActor::rebuildAndNotify()
{
    rebuild();
    for (int phase = 0; phase < phaseCount; ++phase)
        if (EffectScript* script = phaseScript(phase))
            script->notifyChanged();
}

EffectScript* TextEffectActor::phaseScript(int phase) const
{
    // setEffect and getEffect pass their phase on unchecked and rely on null for anything outside
    // 0 to 2.
    if (phase < 0 || phase >= phaseCount)
        return nullptr;
    return static_cast<EffectScript*>(phases_[phase].getSubject());
}

TextActor* TextEffectActor::getSourceText() const { return static_cast<TextActor*>(sourceText_.get()); }
