#pragma once
// The plain composite whose rectangle fits around its children as they are inserted.

#include "model/tree/CompositeActor.h"

class ContainerActor : public CompositeActor {
public:
    ContainerActor(int x, int y, int width, int height);
    ContainerActor(const ContainerActor& other);
    explicit ContainerActor(ObjInputStream& in);

    ClassId classId() const override;
    ~ContainerActor() override;

    bool fitsToChildren() const override;
};
