#pragma once
// Base of every persistent class.

#include "framework/ClassIds.h"

#include <cstdint>

class ObjOutputStream;
class ObjInputStream;

class Pobject {
public:
    Pobject() = default;
    // Read constructor: the reader makes an empty object, registers it, then calls read.
    explicit Pobject(ObjInputStream&) {}
    Pobject(const Pobject&) = default;
    Pobject& operator=(const Pobject&) = default;

    virtual ClassId classId() const = 0;
    virtual void write(ObjOutputStream&) {}
    virtual Pobject* read(ObjInputStream&) { return this; }
    virtual std::int32_t getUoid() const { return uoid_; }
    virtual void setUoid(std::int32_t uoid) { uoid_ = uoid; }
    virtual ~Pobject() = default;

private:
    friend class RefMgr;
    std::int32_t uoid_ = -1;
    // The reader's record of this object in the stream that made it (checked against
    // the record, so a stale value from another stream or a copy is harmless).
    std::uint32_t streamSlot_ = UINT32_MAX;
};
