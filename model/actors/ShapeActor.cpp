/*
 * Leaves position, size and streaming to Actor and adds two timed action kinds; text subclasses
 * override isText.
 */
#include "model/actors/ShapeActor.h"

ShapeActor::ShapeActor(int x, int y, int width, int height)
    : Actor(x, y, width, height)
{
}

ShapeActor::ShapeActor(const ShapeActor& other) = default;

ShapeActor::ShapeActor(ObjInputStream& in)
    : Actor(in)
{
}

ClassId ShapeActor::classId() const { return ClassIds::ShapeActor; }

ShapeActor::~ShapeActor() = default;

bool ShapeActor::acceptsActionKind(bool timed, int kind) const
{
    // Kinds 2 and 4 without timing are left for Actor to decide.
    if (timed && (kind == 2 || kind == 4))
        return true;
    return Actor::acceptsActionKind(timed, kind);
}

bool ShapeActor::isText() const { return false; }
