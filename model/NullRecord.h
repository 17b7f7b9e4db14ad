#pragma once
// A record without fields that older files hold; reading goes on past it.

#include "framework/streams/Pobject.h"

class NullRecord : public Pobject {
public:
    NullRecord() = default;
    explicit NullRecord(ObjInputStream& in)
        : Pobject(in)
    {
    }
    ClassId classId() const override { return ClassIds::NullRecord; }
};
