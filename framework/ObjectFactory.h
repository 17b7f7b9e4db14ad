#pragma once
// The one table from class id to a maker of an empty object (the class's read constructor).
// Each persistent class registers itself where it is defined:
//     TAVU_REGISTER_CLASS(Scene)
// or, for a class read under another id than the one it answers:
//     TAVU_REGISTER_CLASS_AS(ClassIds::LegacyActionScript, LegacyActionScript)

#include "framework/ClassIds.h"

#include <functional>
#include <vector>

class Pobject;
class ObjInputStream;

class ObjectFactory {
public:
    using Maker = Pobject* (*)(ObjInputStream&);

    // A new object of the class made with its read constructor, or none for an unknown id.
    static Pobject* create(ClassId id, ObjInputStream& in);
    static bool registerClass(ClassId id, Maker maker);
    static bool isRegistered(ClassId id);
    static std::vector<ClassId> registeredIds();

    // Test hooks: a class under any id, and its removal.
    static void registerForTest(ClassId id, Maker maker);
    static void unregister(ClassId id);
};

#define TAVU_REGISTER_CLASS_AS(id, Class)                                                                  \
    namespace {                                                                                            \
    [[maybe_unused]] const bool Class##Registered = ObjectFactory::registerClass(                          \
        id, [](ObjInputStream& in) -> Pobject* { return new Class(in); });                                 \
    }

#define TAVU_REGISTER_CLASS(Class) TAVU_REGISTER_CLASS_AS(ClassIds::Class, Class)
