#pragma once
// The program-wide catalogue of the small shapes that a menu item can show beside its
// label; made and owned by the production manager.

#include "framework/OwnedPtrVector.h"

class Actor;

class MarkerShapes {
public:
    MarkerShapes();
    virtual ~MarkerShapes();
    MarkerShapes(const MarkerShapes&) = delete;
    MarkerShapes& operator=(const MarkerShapes&) = delete;

    // Fills the catalogue; it holds no shape until the shape actors provide them.
    virtual void build();
    // The catalogue owns the shape from now on.
    virtual void add(Actor* shape);

    const OwnedPtrVector<Actor>& getShapes() const { return shapes; }

private:
    OwnedPtrVector<Actor> shapes{true};
};
