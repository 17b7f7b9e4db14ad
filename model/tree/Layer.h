#pragma once
// A layer of a scene: a container at 0, 0 of 32000 x 32000 that never fits to its
// children and accepts only the animation-control actions.

#include "model/tree/ContainerActor.h"

class Layer : public ContainerActor {
public:
    Layer();
    explicit Layer(ObjInputStream& in);

    ClassId classId() const override;
    ~Layer() override;

    // The layer's name.
    void description(std::string& out) override;
    bool acceptsActionKind(bool timed, int kind) const override;
    bool fitsToChildren() const override;
};
