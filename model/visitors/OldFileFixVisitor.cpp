/*
 * Subtracts the parent's absolute position from stored coordinates in two walks over the same
 * design. The first moves actors in visitElement; after startSecondPass, the next moves waypoints
 * in visitScript, while visitElement still runs to keep the skipping flag right. seenLayers holds
 * the layers already met in the current walk.
 */
#include "model/visitors/OldFileFixVisitor.h"

#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/scripts/PathScript.h"
#include "model/tree/Layer.h"
#include "model/tree/Scene.h"

OldFileFixVisitor::OldFileFixVisitor() = default;

OldFileFixVisitor::OldFileFixVisitor(ObjInputStream& in)
    : DesignVisitor(in)
{
}

ClassId OldFileFixVisitor::classId() const { return ClassIds::OldFileFixVisitor; }
OldFileFixVisitor::~OldFileFixVisitor() = default;

void OldFileFixVisitor::write(ObjOutputStream& out)
{
    DesignVisitor::write(out);
    out << secondPass << skipping;
}

Pobject* OldFileFixVisitor::read(ObjInputStream& in)
{
    DesignVisitor::read(in);
    in >> secondPass >> skipping;
    seenLayers.clear();
    return this;
}

void OldFileFixVisitor::visitElement(DesignElement* element)
{
    // A scene's own scripts never belong to a common layer met at the end of the
    // previous scene.
    if (dynamic_cast<Scene*>(element))
        skipping = false;
    if (auto* layer = dynamic_cast<Layer*>(element)) {
        CompositeActor* parent = layer->getParent();
        // Only a layer directly under a scene, or without a parent, decides about skipping; a
        // deeper layer keeps the state already set.
        if (!parent || dynamic_cast<Scene*>(parent)) {
            skipping = seenLayers.contains(layer);
            if (!skipping)
                seenLayers.push_back(layer);
        }
    }
    if (secondPass || skipping)
        return;
    auto* actor = dynamic_cast<Actor*>(element);
    if (!actor || !actor->getParent())
        return;
    int px = 0, py = 0, x = 0, y = 0;
    // With the parent's absolute x at 100, an actor stored at 130 ends at 30.
    actor->getParent()->getAbsolutePosition(px, py);
    actor->getPosition(x, y);
    // No undo record: the history starts fresh with the opened design.
    actor->setPosition(x - px, y - py, 3, false);
}

void OldFileFixVisitor::visitScript(Script* script)
{
    if (!secondPass || skipping)
        return;
    auto* path = dynamic_cast<PathScript*>(script);
    if (!path)
        return;
    auto* target = dynamic_cast<Actor*>(path->getTarget());
    if (!target || !target->getParent())
        return;
    int px = 0, py = 0, x = 0, y = 0;
    target->getParent()->getAbsolutePosition(px, py);
    path->getWaypointPosition(x, y);
    path->setWaypointPosition(x - px, y - py, 3);
}

void OldFileFixVisitor::startSecondPass()
{
    secondPass = true;
    skipping = false;
    // The second walk meets the same layers again; if they were still listed, their waypoints
    // would be skipped.
    seenLayers.clear();
}
