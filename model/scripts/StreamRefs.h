#pragma once
// A non-owning reference that keeps only objects of class T. An object of another class
// is handed back to the stream (discard), so it neither stays unowned in the graph nor
// leaks; it is deleted with the stream.

#include "framework/streams/ObjInputStream.h"

template <class T>
T* readRefOrDiscard(ObjInputStream& in)
{
    Pobject* object = in.readObject();
    T* typed = dynamic_cast<T*>(object);
    if (object && !typed)
        in.discard(object);
    return typed;
}
