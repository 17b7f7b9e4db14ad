#pragma once
// Writing records in layouts of older format versions, for tests of the reading branches.

#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/StreamKinds.h"
#include "framework/streams/VersionManager.h"
#include "support/MemoryStreams.h"

#include <functional>

// An object record of any class id whose body the test writes field by field.
class RawRecord : public Pobject {
public:
    RawRecord(ClassId id, std::function<void(ObjOutputStream&)> body)
        : id_(id)
        , body_(std::move(body))
    {
    }
    ClassId classId() const override { return id_; }
    void write(ObjOutputStream& out) override { body_(out); }

private:
    ClassId id_;
    std::function<void(ObjOutputStream&)> body_;
};

// A whole stream of one record under a header of the given format version.
inline Bytes streamAtVersion(Pobject* object, std::int16_t version, std::uint32_t magic = DesignMagic)
{
    Bytes bytes;
    ObjOutputStream out(new MemoryOutputStream(bytes), magic, new VersionManager(DesignVersionKey, version));
    out.writeObject(object);
    return bytes;
}
