/*
 * Supplies the base for visitors of the design: its visit methods do nothing, so a subclass
 * overrides just those it needs.
 */
#include "model/visitors/DesignVisitor.h"

#include "model/tree/Actor.h"
#include "model/tree/CompositeActor.h"

DesignVisitor::DesignVisitor(ObjInputStream& in)
    : Visitor(in)
{
}

ClassId DesignVisitor::classId() const { return ClassIds::DesignVisitor; }
DesignVisitor::~DesignVisitor() = default;

int DesignVisitor::depthOf(Actor* actor)
{
    // Counts the steps up to the root; a null actor gives 0 as well.
    int depth = 0;
    for (Actor* parent = actor ? actor->getParent() : nullptr; parent; parent = parent->getParent())
        ++depth;
    return depth;
}

void DesignVisitor::visitElement(DesignElement*) {}
void DesignVisitor::visitScriptTable(ScriptTable*) {}
void DesignVisitor::visitScriptGroup(ScriptGroup*) {}
void DesignVisitor::visitScript(Script*) {}
