/*
 * Gives letter effects their common first step: the source is split into the owner's actor list,
 * and the caller gets that list back to drive its sub-effects over.
 */
#include "model/effects/LetterEffect.h"

#include "model/effects/SplitSettings.h"
#include "model/scripts/EffectScript.h"

LetterEffect::LetterEffect() = default;

LetterEffect::LetterEffect(ObjInputStream& in)
    : Effect(in)
{
}

ClassId LetterEffect::classId() const { return ClassIds::LetterEffect; }
LetterEffect::~LetterEffect() = default;

OwnedPtrVector<Actor>* LetterEffect::splitLetters(Actor* source) const
{
    EffectScript* owner = getOwner();
    if (!owner)
        return nullptr;
    OwnedPtrVector<Actor>& list = owner->actorList();
    // A source that is no TextActor leaves the list empty rather than null, so callers check for
    // both.
    SplitSettings::instance().split(list, source, true);
    return &list;
}
