#pragma once
// An effect that works letter by letter: it splits the source text into one text actor
// per character in its owner's list and drives whole-text effects of its own (its
// sub-effects, owned) over every letter with times of its own.

#include "framework/OwnedPtrVector.h"
#include "framework/streams/ObjInputStream.h"
#include "model/effects/InOutEffect.h"

#include <memory>

class LetterEffect : public Effect {
public:
    LetterEffect();
    explicit LetterEffect(ObjInputStream& in);

    ClassId classId() const override;
    ~LetterEffect() override;

protected:
    // The owner's list holding the source's letters, or none without an owner.
    OwnedPtrVector<Actor>* splitLetters(Actor* source) const;
    // A sub-effect reference of a stream: one of another class or none keeps the
    // sub-effect there is. Whatever it holds becomes this effect's own, without an owner.
    template <class T>
    void readSubEffect(ObjInputStream& in, std::unique_ptr<T>& sub)
    {
        if (T* read = in.readOwnedOrNone<T>())
            sub.reset(read);
        sub->setParentEffect(this);
        sub->setOwner(nullptr);
    }
};
