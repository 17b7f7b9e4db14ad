/*
 * Refills an effect's actor list from a source, with either one clone or the letters the character
 * splitter makes. The list is emptied first without deleting its actors, so whoever takes them
 * over must free them.
 */
#include "model/effects/SplitSettings.h"

#include "framework/ObjectFactory.h"
#include "model/actors/TextActor.h"

TAVU_REGISTER_CLASS(SplitSettings)

SplitSettings::SplitSettings(ObjInputStream& in)
    : Pobject(in)
{
}

ClassId SplitSettings::classId() const { return ClassIds::SplitSettings; }
void SplitSettings::write(ObjOutputStream& out) { splitter_.write(out); }

Pobject* SplitSettings::read(ObjInputStream& in)
{
    splitter_.read(in);
    return this;
}

SplitSettings::~SplitSettings() = default;

SplitSettings& SplitSettings::instance()
{
    static SplitSettings settings;
    return settings;
}

void SplitSettings::split(OwnedPtrVector<Actor>& list, Actor* source, bool byLetter)
{
    // Comes before the null check, so a missing source yields an empty list and not the previous
    // actors.
    clearList(list);
    if (!source)
        return;
    if (!byLetter) {
        if (Actor* copy = source->clone())
            list.push_back(copy);
    } else if (auto* text = dynamic_cast<const TextActor*>(source)) {
        splitter_.split(list, *text);
    }
}

void SplitSettings::clearList(OwnedPtrVector<Actor>& list)
{
    // An owning list would delete its actors in clear, so ownership is off just for that call and
    // then restored as it was.
    const bool owns = list.owns();
    list.setOwns(false);
    list.clear();
    list.setOwns(owns);
}
