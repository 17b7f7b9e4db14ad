#pragma once
// Writing objects to memory and reading them back, for tests.

#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/StreamKinds.h"
#include "support/MemoryStreams.h"

#include <memory>

class VersionManager;

// The version table the system writes for a stream of this magic.
VersionManager* versionsFor(std::uint32_t magic);

// The whole stream (header included) holding one object record.
Bytes writeObjectStream(Pobject* object, std::uint32_t magic = DesignMagic);

// The bytes of an object's record alone (tag, class id and body), without the header.
Bytes objectRecordBytes(Pobject* object, std::uint32_t magic = DesignMagic);

// Reads the one object of a stream as the root; throws LorpException when damaged.
template <class T>
std::unique_ptr<T> readObjectStream(const Bytes& bytes, std::uint32_t magic = DesignMagic)
{
    ObjInputStream in(new MemoryInputStream(bytes), magic, DesignVersionKey);
    in.check();
    return in.template readRoot<T>();
}

template <class T>
std::unique_ptr<T> roundTrip(T* object, std::uint32_t magic = DesignMagic)
{
    return readObjectStream<T>(writeObjectStream(object, magic), magic);
}
