/*
 * Fills a catalogue with ready-made shapes and streams it as a pointer array. Construction builds
 * the set through add, while reading empties the list first, so the shapes of the stream replace
 * the built ones instead of following them. The list owns its shapes and deletes them with the
 * catalogue.
 */
#include "model/manager/MarkerShapes.h"

#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/actors/EllipseActor.h"
#include "model/actors/NodeShapeActor.h"
#include "model/actors/RectangleActor.h"
#include "platform/text/Gb2312.h"

#include <initializer_list>

namespace {

constexpr int MarkerSize = 100;

NodeShapeActor* nodeShape(std::initializer_list<POINT> points)
{
    auto* shape = new NodeShapeActor(0, 0, 0, MarkerSize, MarkerSize, false);
    shape->setPoints(points.begin(), int(points.size()));
    return shape;
}

} // namespace

MarkerShapes::MarkerShapes()
{
    // During construction this runs the build of this class, even if a derived class overrides it.
    build();
}

ClassId MarkerShapes::classId() const { return ClassIds::MarkerShapes; }

void MarkerShapes::write(ObjOutputStream& out)
{
    writePointerArray(out, &shapes);
}

Pobject* MarkerShapes::read(ObjInputStream& in)
{
    shapes.clear();
    readPointerArray(in, &shapes);
    return this;
}

MarkerShapes::~MarkerShapes() = default;

void MarkerShapes::build()
{
    // The order here is the index by which shapes are found, so inserting one in the middle would
    // shift those after it. The cross uses 33 and 66 as thirds and therefore spans 0 to 99, not
    // 100.
    const struct {
        const char8_t* name;
        ShapeActor* shape;
    } markers[] = {
        {u8"圆形", new EllipseActor(0, 0, 0, MarkerSize, MarkerSize)},
        {u8"正方形", new RectangleActor(0, 0, 0, MarkerSize, MarkerSize)},
        {u8"三角形（右）", nodeShape({{0, 0}, {100, 50}, {0, 100}})},
        {u8"三角形（左）", nodeShape({{100, 0}, {0, 50}, {100, 100}})},
        {u8"十字形", nodeShape({{0, 33}, {33, 33}, {33, 0}, {66, 0}, {66, 33}, {99, 33}, {99, 66}, {66, 66},
                                {66, 99}, {33, 99}, {33, 66}, {0, 66}})},
        {u8"箭头朝前（右）", nodeShape({{0, 0}, {50, 0}, {100, 50}, {50, 100}, {0, 100}, {50, 50}})},
        {u8"箭头朝前（左）", nodeShape({{100, 0}, {50, 0}, {0, 50}, {50, 100}, {100, 100}, {50, 50}})},
    };
    for (const auto& marker : markers) {
        marker.shape->setName(gbText(marker.name));
        add(marker.shape);
    }
}

void MarkerShapes::add(ShapeActor* shape)
{
    shapes.push_back(shape);
}
