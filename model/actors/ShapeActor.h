#pragma once
// Base of every actor that has a colour: the coloured shapes and the multi-line text
// actor. Colour animations drive its current colour.

#include "model/tree/Actor.h"

class ShapeActor : public Actor {
public:
    ShapeActor(int x, int y, int width, int height);
    ShapeActor(const ShapeActor& other);
    explicit ShapeActor(ObjInputStream& in);

    ClassId classId() const override;
    ~ShapeActor() override;

    // Also the timed kinds 2 (colour) and 4 (shadow).
    bool acceptsActionKind(bool timed, int kind) const override;

    // The RGB value of colour, or of the current colour when none is given, with a
    // system colour resolved.
    virtual COLORREF currentColourRef(const COLORREF* colour) const = 0;
    // The design colour.
    virtual const COLORREF& getColour() const = 0;
    // Stores the current colour without announcing.
    virtual void setCurrentColour(const COLORREF& colour) = 0;
    virtual COLORREF& currentColour() = 0;
    virtual bool isText() const;
};
