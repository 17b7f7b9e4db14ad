#pragma once
// The container the stage puts around a text actor that gets an arrival or leaving
// effect. It holds the text (its only child, at (0, 0)), three effect scripts in its
// scene-start table (arrival, view phase, leaving) whose times follow one another, and
// a parentless container of the actors the effects generate, in this actor's own
// coordinates. Every announced change throws those actors away and lets the three
// scripts apply their effects again; reading keeps the stored ones.

#include "framework/observers/ObserverRef.h"
#include "model/scripts/ElementWatch.h"
#include "model/tree/ContainerActor.h"

#include <cstdint>

class Effect;
class EffectScript;
class TextActor;

class TextEffectActor : public ContainerActor {
public:
    // Takes text out of its parent without a question and in at (0, 0) (no undo record).
    // The phases take a third each of the text's scene (of 10000 ms for scenes of
    // 600000 ms or more, and without a scene) and start with a NoEffect; no rebuild.
    TextEffectActor(TextActor* text, int x, int y, int width, int height);
    explicit TextEffectActor(ObjInputStream& in);
    TextEffectActor(const TextEffectActor&) = delete;

    ClassId classId() const override;
    // The same body in every stream; a presentation places the generated actors on the
    // stage, as it places every actor.
    void write(ObjOutputStream& out) override;
    // A source text that is not a text actor among the children is a damaged stream.
    // Letters of none or another class become an empty container; a phase reference that
    // is not an effect script of this actor's scene-start table gets a new script with a
    // NoEffect. The three scripts target this actor.
    Pobject* read(ObjInputStream& in) override;
    // Destroys the letters, the phase scripts from the leaving to the arrival (later
    // phases' times point into the earlier ones'), then the container.
    ~TextEffectActor() override;

    // Rebuilds after every Changed, once the observers have heard it.
    void notify(UpdateData* data) override;
    // "效果：%s，效果应用到：%s" with this actor's and the text's descriptions.
    void description(std::string& out) override;
    // These also reach the letters.
    void resetScripts() override;
    void accept(DesignVisitor& visitor) override;
    void collectActiveScripts(std::uint8_t trigger) override;
    void relinkScripts() override;
    void deleteScripts() override;
    void advanceTo(std::int32_t time) override;
    // The text's: the property dialogs edit the text.
    void appendProperties(PropertyList& list) override;
    void applyProperty(PropertyDescriptor& descriptor) override;

    // Destroys the generated actors (each announces its going first) and, unless
    // suspended, lets the arrival, view and leaving scripts apply their effects to the text.
    virtual void rebuild();
    // Phase 0, 1 or 2 takes the effect (none installs a NoEffect); the effect of any
    // other phase is deleted.
    virtual void setEffect(int phase, Effect* effect);
    // None for any other phase.
    virtual Effect* getEffect(int phase) const;
    // True when no phase has an effect other than a NoEffect.
    virtual bool hasOnlyNoEffects() const;
    // Destroys the three scripts and hands the text, at its stage position, to the caller.
    virtual TextActor* releaseText();
    // rebuild, then each script announces its change.
    virtual void rebuildAndNotify();

    // The script of phase 0, 1 or 2 (none once it is gone).
    EffectScript* phaseScript(int phase) const;
    TextActor* getSourceText() const;
    CompositeActor* getLetters() const { return letters_; }

private:
    void makeLetters();
    // A new NoEffect script for phase, after the phase before it.
    EffectScript* makeMissingPhase(int phase);
    void clearActorLists();
    void destroyPhaseScripts();

    std::int32_t rebuildSuspended_ = 0;
    mutable ObserverRef phases_[3];
    ElementWatch sourceText_;
    CompositeActor* letters_ = nullptr; // owned
};
