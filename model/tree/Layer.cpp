/*
 * Supplies the container base with a layer's answers: its class, its name as the description, and
 * a yes to untimed animation actions only, so a timed request is refused even for those kinds.
 */
#include "model/tree/Layer.h"

#include "framework/ObjectFactory.h"
#include "model/scripts/ActionScript.h"

TAVU_REGISTER_CLASS(Layer)

Layer::Layer()
    : ContainerActor(0, 0, 32000, 32000)
{
}

Layer::Layer(ObjInputStream& in)
    : ContainerActor(in)
{
}

ClassId Layer::classId() const { return ClassIds::Layer; }
Layer::~Layer() = default;

void Layer::description(std::string& out) { out = name_; }

bool Layer::acceptsActionKind(bool timed, int kind) const
{
    return !timed && (kind == ActionKinds::StopAnimation || kind == ActionKinds::PlayAnimation ||
                      kind == ActionKinds::RestartAnimation || kind == ActionKinds::LoadMovie);
}

bool Layer::fitsToChildren() const { return false; }
