/*
 * Gathers one rectangle around the waypoints of the chosen trigger's table. visitScriptTable sets
 * a flag that visitScript relies on, so a table has to be visited before its scripts, and the flag
 * holds until the next table.
 */
#include "model/visitors/ScriptQueryVisitor.h"

#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/scripts/PathScript.h"
#include "model/scripts/ScriptTable.h"

#include <algorithm>

ScriptQueryVisitor::ScriptQueryVisitor(std::uint8_t trigger)
    : trigger(trigger)
{
}

ScriptQueryVisitor::ScriptQueryVisitor(ObjInputStream& in)
    : DesignVisitor(in)
{
}

ClassId ScriptQueryVisitor::classId() const { return ClassIds::ScriptQueryVisitor; }
ScriptQueryVisitor::~ScriptQueryVisitor() = default;

void ScriptQueryVisitor::write(ObjOutputStream& out)
{
    DesignVisitor::write(out);
    out << trigger << inTable;
}

Pobject* ScriptQueryVisitor::read(ObjInputStream& in)
{
    DesignVisitor::read(in);
    in >> trigger >> inTable;
    return this;
}

void ScriptQueryVisitor::visitScriptTable(ScriptTable* table)
{
    inTable = table->getCode() == trigger;
}

void ScriptQueryVisitor::visitScript(Script* script)
{
    auto* path = dynamic_cast<PathScript*>(script);
    if (!inTable || !path)
        return;
    int x = 0, y = 0, width = 0, height = 0;
    path->getWaypointPosition(x, y);
    path->getWaypointSize(width, height);
    const RECT waypoint{x, y, x + width, y + height};
    // An empty rectangle means nothing was gathered yet, so the first waypoint replaces the zeros
    // instead of stretching the box to the origin. A waypoint at 10,20 sized 30 by 40 gives
    // 10,20,40,60; another at 0,50 sized 5 by 5 widens that to 0,20,40,60.
    if (bounds.left < bounds.right && bounds.top < bounds.bottom) {
        bounds.left = std::min(bounds.left, waypoint.left);
        bounds.top = std::min(bounds.top, waypoint.top);
        bounds.right = std::max(bounds.right, waypoint.right);
        bounds.bottom = std::max(bounds.bottom, waypoint.bottom);
    } else {
        bounds = waypoint;
    }
}
