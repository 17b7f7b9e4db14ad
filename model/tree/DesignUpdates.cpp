/*
 * Each constructor passes its pointer to the base as the subject of a Changed notice and keeps it
 * again in its own type, so carried() needs no cast; that conversion needs the full class
 * definitions included here.
 */
#include "model/tree/DesignUpdates.h"

#include "model/tree/DesignElement.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"

TargetContainerUpdate::TargetContainerUpdate(DesignElement* target)
    : UpdateData(target, UpdateData::Changed)
    , target_(target)
{
}

TargetContainerUpdate::~TargetContainerUpdate() = default;

StageAttachedUpdate::StageAttachedUpdate(Scene* scene)
    : UpdateData(scene, UpdateData::Changed)
    , scene_(scene)
{
}

StageAttachedUpdate::~StageAttachedUpdate() = default;

ProductionReplacedUpdate::ProductionReplacedUpdate(Production* production)
    : UpdateData(production, UpdateData::Changed)
    , production_(production)
{
}

ProductionReplacedUpdate::~ProductionReplacedUpdate() = default;
