/*
 * Points untimed scripts of seven kinds at the production found through their trigger actor, as
 * the walk meets them.
 */
#include "model/visitors/LinkRepairVisitor.h"

#include "model/scripts/Script.h"
#include "model/tree/Production.h"

LinkRepairVisitor::LinkRepairVisitor(ObjInputStream& in)
    : DesignVisitor(in)
{
}

ClassId LinkRepairVisitor::classId() const { return ClassIds::LinkRepairVisitor; }
LinkRepairVisitor::~LinkRepairVisitor() = default;

void LinkRepairVisitor::visitScript(Script* script)
{
    if (script->isTimed())
        return;
    switch (script->getKind()) {
    case 1: case 2: case 3: case 4: case 5: case 21: case 22:
        // When no production is found, the script keeps the target it has.
        if (Production* production = productionOf(script->getTriggerActor()))
            script->setTarget(production);
        break;
    default:
        break;
    }
}
