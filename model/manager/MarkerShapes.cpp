#include "model/manager/MarkerShapes.h"

#include "model/tree/Actor.h"

MarkerShapes::MarkerShapes()
{
    build();
}

MarkerShapes::~MarkerShapes() = default;

void MarkerShapes::build() {}

void MarkerShapes::add(Actor* shape)
{
    shapes.push_back(shape);
}
