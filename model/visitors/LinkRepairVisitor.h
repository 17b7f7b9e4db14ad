#pragma once
// Repairs designs of older files: the scene, time and address actions act on the
// production.

#include "model/visitors/DesignVisitor.h"

class LinkRepairVisitor : public DesignVisitor {
public:
    LinkRepairVisitor() = default;
    explicit LinkRepairVisitor(ObjInputStream& in);

    ClassId classId() const override;
    ~LinkRepairVisitor() override;

    void visitScript(Script* script) override;
};
