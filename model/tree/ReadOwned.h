#pragma once
// Reading an owned reference where the format says that an object of another class
// counts as none: the stray object is handed to the stream, which deletes it.

#include "framework/streams/ObjInputStream.h"

template <class T>
T* readOwnedIf(ObjInputStream& in)
{
    Pobject* object = in.readObject();
    T* typed = dynamic_cast<T*>(object);
    if (!typed) {
        in.discard(object);
        return nullptr;
    }
    in.claim(object);
    return typed;
}
