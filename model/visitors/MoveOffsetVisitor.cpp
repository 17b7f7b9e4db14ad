/*
 * Shifts path waypoints by a constant dx and dy as the walk meets them and leaves other scripts
 * alone.
 */
#include "model/visitors/MoveOffsetVisitor.h"

#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/scripts/PathScript.h"

MoveOffsetVisitor::MoveOffsetVisitor(std::int32_t dx, std::int32_t dy)
    : dx(dx)
    , dy(dy)
{
}

MoveOffsetVisitor::MoveOffsetVisitor(ObjInputStream& in)
    : DesignVisitor(in)
{
}

ClassId MoveOffsetVisitor::classId() const { return ClassIds::MoveOffsetVisitor; }
MoveOffsetVisitor::~MoveOffsetVisitor() = default;

void MoveOffsetVisitor::write(ObjOutputStream& out)
{
    DesignVisitor::write(out);
    out << dx << dy;
}

Pobject* MoveOffsetVisitor::read(ObjInputStream& in)
{
    DesignVisitor::read(in);
    in >> dx >> dy;
    return this;
}

void MoveOffsetVisitor::visitScript(Script* script)
{
    auto* path = dynamic_cast<PathScript*>(script);
    if (!path)
        return;
    int x = 0, y = 0;
    // The shift is relative to the current position, so it adds up over walks: with dx 5 a
    // waypoint at 10 goes to 15, then to 20.
    path->getWaypointPosition(x, y);
    path->setWaypointPosition(x + dx, y + dy, 3);
}
