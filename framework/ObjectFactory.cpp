/*
 * Maps class ids to maker functions and uses that map to build an object from a stream.
 * Registrations normally run during static initialisation, so a class must be registered before a
 * stream that names it is read.
 */
#include "framework/ObjectFactory.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>

namespace {
std::map<ClassId, ObjectFactory::Maker>& table()
{
    // Built on first use: registrations come from static initialisers of other source files, whose
    // order is not fixed, so a plain global map might not be constructed yet.
    static std::map<ClassId, ObjectFactory::Maker> makers;
    return makers;
}
}

Pobject* ObjectFactory::create(ClassId id, ObjInputStream& in)
{
    auto it = table().find(id);
    if (it == table().end())
        return nullptr;
    try {
        return it->second(in);
    } catch (const std::bad_alloc&) {
        // Running out of memory answers null just as an unknown id does; other exceptions from the
        // maker pass through.
        return nullptr;
    }
}

bool ObjectFactory::registerClass(ClassId id, Maker maker)
{
    // Only ids of the factory table may appear in streams; a wrong id is a programming error.
    if (!(ClassIds::isFactoryId(id) || ClassIds::isSlateStreamId(id)) || table().count(id)) {
        std::fprintf(stderr, "ObjectFactory: class id %d is not a free factory id\n", int(id));
        std::abort();
    }
    table()[id] = maker;
    return true;
}

bool ObjectFactory::isRegistered(ClassId id)
{
    return table().count(id) != 0;
}

std::vector<ClassId> ObjectFactory::registeredIds()
{
    std::vector<ClassId> ids;
    for (const auto& row : table())
        ids.push_back(row.first);
    return ids;
}

void ObjectFactory::registerForTest(ClassId id, Maker maker)
{
    // Skips the range and duplicate checks of registerClass, so an existing maker is overwritten.
    table()[id] = maker;
}

void ObjectFactory::unregister(ClassId id)
{
    table().erase(id);
}
