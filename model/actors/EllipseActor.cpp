/*
 * Extends the coloured shape with a sweep angle, kept as a design value that is saved and edited
 * and a current value that animation changes. resetScripts() copies the first into the second, and
 * the property calls pass whatever is not the sweep angle to ColouredShape.
 */
#include "model/actors/EllipseActor.h"

#include "framework/ObjectFactory.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/scripts/PropertyAnimation.h"
#include "platform/text/Gb2312.h"

TAVU_REGISTER_CLASS(EllipseActor)

EllipseActor::EllipseActor(const COLORREF& colour, int x, int y, int width, int height)
    : ColouredShape(colour, x, y, width, height)
{
}

EllipseActor::EllipseActor(ObjInputStream& in)
    : ColouredShape(in)
{
}

// The base copy constructor clones the styles, so this memberwise copy shares no fill or line with
// its source.
EllipseActor::EllipseActor(const EllipseActor& other) = default;

ClassId EllipseActor::classId() const { return ClassIds::EllipseActor; }

void EllipseActor::write(ObjOutputStream& out)
{
    ColouredShape::write(out);
    out << sweepAngle_;
}

Pobject* EllipseActor::read(ObjInputStream& in)
{
    ColouredShape::read(in);
    const int version = in.getVersion(-1);
    // Versions before 51 store no angle and return just below, so they load as full ellipses.
    currentSweepAngle_ = 360;
    sweepAngle_ = 360;
    if (version < 51)
        return this;
    // Versions 51 to 98 place the outline byte ahead of the rotation and the angle. The fields
    // have no markers, so this reading order must stay.
    if (version <= 98)
        readLegacyOutline(in);
    if (version < 80) {
        // The design rotation, which later layouts keep in the actor part.
        in >> rotation_;
    }
    in >> sweepAngle_;
    // The current angle is still 360 here, even for a stored angle of 90, until resetScripts()
    // copies it.
    return this;
}

EllipseActor::~EllipseActor() = default;

void EllipseActor::description(std::string& out)
{
    std::string shapeText;
    ColouredShape::description(shapeText);
    out = gbText(u8"椭圆形  ") + shapeText;
}

void EllipseActor::resetScripts()
{
    ColouredShape::resetScripts();
    currentSweepAngle_ = sweepAngle_;
}

bool EllipseActor::acceptsActionKind(bool timed, int kind) const
{
    // An untimed action of either kind is left to the base to decide.
    if (timed && (kind == PropertyKinds::Rotation || kind == PropertyKinds::SweepAngle))
        return true;
    return ColouredShape::acceptsActionKind(timed, kind);
}

void EllipseActor::appendProperties(PropertyList& list)
{
    ColouredShape::appendProperties(list);
    appendProperty<NumericProperty>(list, gbText(u8"掠过角度"), gbText(u8"掠过椭圆的角度（度）"), ClassIds::EllipseActor,
                                    1, sweepAngle_, 0, 360);
}

void EllipseActor::applyProperty(PropertyDescriptor& descriptor)
{
    const ClassId owner = ClassIds::EllipseActor;
    if (ownerClassIdOf(descriptor) != owner) {
        ColouredShape::applyProperty(descriptor);
        return;
    }
    if (auto* sweep = propertyFor<NumericProperty>(descriptor, owner, 1)) {
        sweepAngle_ = std::int16_t(sweep->getValue());
        notifyChanged();
    }
}

void EllipseActor::setCurrentProperty(int id, std::int16_t value)
{
    // Changes the current angle alone, so the design angle survives for the next reset.
    if (id == PropertyKinds::SweepAngle)
        currentSweepAngle_ = value;
    else
        ColouredShape::setCurrentProperty(id, value);
}

std::int16_t EllipseActor::getCurrentProperty(int id) const
{
    if (id == PropertyKinds::SweepAngle)
        return currentSweepAngle_;
    return ColouredShape::getCurrentProperty(id);
}

Actor* EllipseActor::clone() const { return new EllipseActor(*this); }
