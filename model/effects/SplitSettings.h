#pragma once
// The one splitting service of all effects: a copy of the source for the effects on
// the whole text, one text actor per character for the letter effects. No stream of the
// system holds it.

#include "framework/OwnedPtrVector.h"
#include "model/effects/TextSplitters.h"

class Actor;

class SplitSettings : public Pobject {
public:
    SplitSettings() = default;
    explicit SplitSettings(ObjInputStream& in);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~SplitSettings() override;

    // The object every effect uses.
    static SplitSettings& instance();

    // Empties list; then byLetter false appends a copy of the source (when its class makes
    // one) and byLetter true one text actor per character of a text actor's text.
    virtual void split(OwnedPtrVector<Actor>& list, Actor* source, bool byLetter);
    // Empties the list, deleting nothing: its actors go to a letters container.
    virtual void clearList(OwnedPtrVector<Actor>& list);

private:
    CharacterSplitter splitter_;
};
