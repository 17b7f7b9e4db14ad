#pragma once
// Two records without data that style streams may hold; only the reader makes them.

#include "framework/streams/Pobject.h"

class StyleMarkerA : public Pobject {
public:
    StyleMarkerA() = default;
    explicit StyleMarkerA(ObjInputStream& in);
    ClassId classId() const override;
    ~StyleMarkerA() override;
};

class StyleMarkerB : public Pobject {
public:
    StyleMarkerB() = default;
    explicit StyleMarkerB(ObjInputStream& in);
    ClassId classId() const override;
    ~StyleMarkerB() override;
};
