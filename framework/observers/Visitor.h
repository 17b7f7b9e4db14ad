#pragma once
// Persistent base of the design-tree visitors; done stops a walk.

#include "framework/streams/Pobject.h"

class Visitor : public Pobject {
public:
    Visitor() = default;
    explicit Visitor(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::Visitor; }
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~Visitor() override = default;
    virtual bool isDone() { return done_; }

protected:
    void setDone(bool done) { done_ = done; }

private:
    bool done_ = false;
};
