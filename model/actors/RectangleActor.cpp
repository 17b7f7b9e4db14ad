/*
 * Adds two corner radii to a coloured shape and carries them through streams, properties and the
 * setter; the rest is left to ColouredShape. Both ways of editing store the value before
 * announcing it, so an observer that asks back gets the new radius.
 */
#include "model/actors/RectangleActor.h"

#include "framework/ObjectFactory.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "platform/text/Gb2312.h"

TAVU_REGISTER_CLASS(RectangleActor)

RectangleActor::RectangleActor(const COLORREF& colour, int x, int y, int width, int height)
    : ColouredShape(colour, x, y, width, height)
{
}

RectangleActor::RectangleActor(ObjInputStream& in)
    : ColouredShape(in)
{
}

RectangleActor::RectangleActor(const RectangleActor& other) = default;

ClassId RectangleActor::classId() const { return ClassIds::RectangleActor; }

void RectangleActor::write(ObjOutputStream& out)
{
    ColouredShape::write(out);
    out << cornerWidth_ << cornerHeight_;
}

Pobject* RectangleActor::read(ObjInputStream& in)
{
    ColouredShape::read(in);
    const int version = in.getVersion(-1);
    // Zeroed before the version test, so an object read from a version 34 stream ends with square
    // corners; from version 35 on both bytes follow the base data.
    cornerWidth_ = 0;
    cornerHeight_ = 0;
    if (version < 35)
        return this;
    in >> cornerWidth_ >> cornerHeight_;
    if (version >= 51 && version <= 98)
        readLegacyOutline(in);
    return this;
}

RectangleActor::~RectangleActor() = default;

void RectangleActor::description(std::string& out)
{
    std::string shapeText;
    ColouredShape::description(shapeText);
    out = gbText(u8"矩形  ") + shapeText;
}

void RectangleActor::applyProperty(PropertyDescriptor& descriptor)
{
    const ClassId owner = ClassIds::RectangleActor;
    // The numbers 1 and 2 stand for the corners only under this owner, as TextActor uses the same
    // numbers for its text and alignment.
    if (ownerClassIdOf(descriptor) != owner) {
        ColouredShape::applyProperty(descriptor);
        return;
    }
    if (auto* width = propertyFor<NumericProperty>(descriptor, owner, 1)) {
        cornerWidth_ = std::int8_t(width->getValue());
        notifyChanged();
    } else if (auto* height = propertyFor<NumericProperty>(descriptor, owner, 2)) {
        // A negative height is stored as it is; with width 12 and height -1 roundedCornerHeight
        // answers 12.
        cornerHeight_ = std::int8_t(height->getValue());
        notifyChanged();
    }
}

Actor* RectangleActor::clone() const { return new RectangleActor(*this); }

void RectangleActor::setCornerRounding(std::int8_t width, std::int8_t height)
{
    cornerWidth_ = width;
    cornerHeight_ = height;
    notifyChanged();
}

std::int8_t RectangleActor::cornerWidth() const { return cornerWidth_; }
std::int8_t RectangleActor::cornerHeight() const { return cornerHeight_; }
