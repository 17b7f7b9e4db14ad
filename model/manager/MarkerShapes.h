#pragma once
// The program-wide catalogue of the small shapes that a menu item can show beside its
// label; made and owned by the production manager. Users clone a shape by its index.

#include "framework/OwnedPtrVector.h"
#include "framework/streams/Pobject.h"

class Actor;
class ShapeActor;

class MarkerShapes : public Pobject {
public:
    // Builds the catalogue.
    MarkerShapes();
    MarkerShapes(const MarkerShapes&) = delete;
    MarkerShapes& operator=(const MarkerShapes&) = delete;

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~MarkerShapes() override;

    // The seven black 100 × 100 shapes at (0, 0): circle, square, triangles right and
    // left, cross, arrows right and left.
    virtual void build();
    // The catalogue owns the shape from now on.
    virtual void add(ShapeActor* shape);

    const OwnedPtrVector<Actor>& getShapes() const { return shapes; }

private:
    OwnedPtrVector<Actor> shapes{true};
};
