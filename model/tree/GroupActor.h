#pragma once
// The stage's group of actors: a container that fits around its children and can be
// copied directly.

#include "model/tree/ContainerActor.h"

class GroupActor : public ContainerActor {
public:
    GroupActor();
    GroupActor(const GroupActor& other);
    explicit GroupActor(ObjInputStream& in);

    ClassId classId() const override;
    // Older design streams keep the group's name after its children.
    Pobject* read(ObjInputStream& in) override;
    ~GroupActor() override;

    // The group's name.
    void description(std::string& out) override;
    Actor* clone() const override;
};
