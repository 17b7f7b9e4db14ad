#pragma once
// Converts designs of older files, which kept positions in stage coordinates, to
// positions relative to the parent: actors in a first walk, waypoints in a second.
// A common layer met again inside a further scene is converted only once.

#include "framework/OwnedPtrVector.h"
#include "model/visitors/DesignVisitor.h"

class Layer;

class OldFileFixVisitor : public DesignVisitor {
public:
    OldFileFixVisitor();
    explicit OldFileFixVisitor(ObjInputStream& in);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~OldFileFixVisitor() override;

    void visitElement(DesignElement* element) override;
    void visitScript(Script* script) override;

    virtual void startSecondPass();

private:
    bool secondPass = false;
    OwnedPtrVector<Layer> seenLayers{false};
    bool skipping = false;
};
