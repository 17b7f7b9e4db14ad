#pragma once
// Moves every waypoint it meets by a fixed offset, without undo records (used when an
// actor moves together with its path).

#include "model/visitors/DesignVisitor.h"

#include <cstdint>

class MoveOffsetVisitor : public DesignVisitor {
public:
    MoveOffsetVisitor(std::int32_t dx, std::int32_t dy);
    explicit MoveOffsetVisitor(ObjInputStream& in);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~MoveOffsetVisitor() override;

    void visitScript(Script* script) override;

private:
    std::int32_t dx = 0;
    std::int32_t dy = 0;
};
