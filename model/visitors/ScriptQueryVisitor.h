#pragma once
// Collects the bounding rectangle of the waypoints in the script table of one trigger.

#include "model/visitors/DesignVisitor.h"
#include "platform/win32/Types.h"

#include <cstdint>

class ScriptQueryVisitor : public DesignVisitor {
public:
    explicit ScriptQueryVisitor(std::uint8_t trigger);
    explicit ScriptQueryVisitor(ObjInputStream& in);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~ScriptQueryVisitor() override;

    void visitScriptTable(ScriptTable* table) override;
    void visitScript(Script* script) override;

    // Left, top, right, bottom; all 0 when no waypoint was met.
    const RECT& getBounds() const { return bounds; }

private:
    RECT bounds{0, 0, 0, 0};
    std::uint8_t trigger = 0;
    bool inTable = false;
};
