/*
 * Fades a shape from the colour captured on it to a target colour. captureStartValue has to run
 * before applyAt, because reading sets the start colour to 0 and the fade would begin at black.
 * applyAt blends both colours through colourAt and hands the result to the shape; without a shape
 * neither does anything. Of the two colours only the target is written.
 */
#include "model/scripts/ColourAnimation.h"

#include "framework/ObjectFactory.h"
#include "framework/helpers/GeometryHelpers.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/actors/ShapeActor.h"
#include "model/scripts/RateCurve.h"
#include "model/scripts/ScriptText.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/SysColors.h"

TAVU_REGISTER_CLASS(ColourAnimation)

ColourAnimation::ColourAnimation()
    : PropertyAnimation(PropertyKinds::Colour)
{
}

ColourAnimation::ColourAnimation(ObjInputStream& in)
    : PropertyAnimation(in)
{
    // Virtual calls made while the base is constructed don't reach this class's readKindValue, so
    // the kind is set here.
    kind_ = PropertyKinds::Colour;
}

ColourAnimation::ColourAnimation(const ColourAnimation& other) = default;

ClassId ColourAnimation::classId() const { return ClassIds::ColourAnimation; }

void ColourAnimation::write(ObjOutputStream& out)
{
    PropertyAnimation::write(out);
    out << std::uint32_t(resolveColour(targetColour_));
}

Pobject* ColourAnimation::read(ObjInputStream& in)
{
    PropertyAnimation::read(in);
    std::uint32_t colour = 0;
    in >> colour;
    targetColour_ = colour;
    startColour_ = 0;
    return this;
}

ColourAnimation::~ColourAnimation() = default;

void ColourAnimation::description(std::string& out)
{
    const COLORREF colour = resolveColour(targetColour_);
    out = formatText(gbText(u8"设置颜色到 RGB（%d，%d，%d）").c_str(), int(GetRValue(colour)), int(GetGValue(colour)),
                     int(GetBValue(colour)));
}

// Consumes nothing from the stream, matching writeKindValue, which writes nothing; changing one
// alone would shift every later field.
void ColourAnimation::readKindValue(ObjInputStream&) { kind_ = PropertyKinds::Colour; }
void ColourAnimation::writeKindValue(ObjOutputStream&) {}

void ColourAnimation::applyAt(std::int32_t ms)
{
    if (auto* shape = targetShape())
        shape->setCurrentColour(colourAt(resolveColour(startColour_), resolveColour(targetColour_), ms));
}

void ColourAnimation::captureStartValue()
{
    if (auto* shape = targetShape())
        startColour_ = shape->currentColour();
}

int ColourAnimation::trend() const { return 0; }

COLORREF ColourAnimation::colourAt(COLORREF from, COLORREF to, std::int32_t ms) const
{
    // The three channels share one curve and one time.
    const std::int32_t progress = rateCurveProgress(startTime_, endTime_, ms, timingByte_, timingWord_);
    COLORREF result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const auto fromChannel = std::int16_t((from >> shift) & 0xFF);
        const auto toChannel = std::int16_t((to >> shift) & 0xFF);
        const std::int32_t value = roundToInt(rateCurveValue(fromChannel, toChannel, progress));
        // The mask wraps and doesn't clamp: 260 would become 4, but it can't spill into the next
        // channel. At shift 8, 0x00804020 yields its green, 0x40.
        result |= COLORREF(value & 0xFF) << shift;
    }
    return result;
}
