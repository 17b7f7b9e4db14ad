/*
 * Drives one actor property from time. Playback calls advance, which captures the property's start
 * value on the first call at or after the start time, then has applyAt evaluate the rate curve and
 * set the result on the target actor. The flag started_ ties these together, and reset clears it
 * so that the next run captures afresh. Reading and writing follow one fixed order, base part,
 * kind value, end time, timing byte and optional word, with the kind value left to virtual methods
 * so that subclasses can change that piece alone.
 */
#include "model/scripts/PropertyAnimation.h"

#include "framework/ObjectFactory.h"
#include "framework/helpers/GeometryHelpers.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/scripts/RateCurve.h"
#include "model/scripts/RateCurveSettings.h"
#include "model/scripts/ScriptText.h"
#include "model/tree/Actor.h"
#include "platform/text/Gb2312.h"

TAVU_REGISTER_CLASS(PropertyAnimation)

std::string propertyKindName(int kind)
{
    switch (kind) {
    case PropertyKinds::Path: return "Path";
    case PropertyKinds::Colour: return gbText(u8"颜色");
    case PropertyKinds::Brightness: return gbText(u8"亮度");
    case PropertyKinds::Shadow: return gbText(u8"阴影");
    case PropertyKinds::Jitter: return gbText(u8"抖动");
    case PropertyKinds::FontHeight: return gbText(u8"字体高度");
    case PropertyKinds::Rotation: return gbText(u8"旋转");
    case PropertyKinds::SweepAngle: return gbText(u8"弓形掠过角度");
    case PropertyKinds::TextEffect: return gbText(u8"效果");
    default: return formatText(gbText(u8"未知属性 %d").c_str(), kind);
    }
}

PropertyAnimation::PropertyAnimation(std::uint8_t kind)
    : kind_(kind)
{
}

PropertyAnimation::PropertyAnimation(ObjInputStream& in)
    : TargetedScript(in)
{
}

PropertyAnimation::PropertyAnimation(const PropertyAnimation& other) = default;

ClassId PropertyAnimation::classId() const { return ClassIds::PropertyAnimation; }

void PropertyAnimation::write(ObjOutputStream& out)
{
    TargetedScript::write(out);
    writeKindValue(out);
    out << endTime_ << timingByte_;
    // A non-periodic curve has no use for a period, so the word is left out and read must check
    // the same bit.
    if (timingByte_ & 0x80)
        out << std::int16_t(timingWord_);
}

Pobject* PropertyAnimation::read(ObjInputStream& in)
{
    // The start value and the started flag belong to a run and are not in the stream.
    startValue_ = 0;
    started_ = false;
    TargetedScript::read(in);
    readKindValue(in);
    const std::int16_t version = in.getVersion(-1);
    // Nothing more follows in these versions: the end time was stored earlier, see
    // readBeforeTarget, and there was no curve, so a straight one is set.
    if (version < 50) {
        timingByte_ = 0;
        timingWord_ = 1000;
        return this;
    }
    in >> endTime_ >> timingByte_;
    if (!(timingByte_ & 0x80)) {
        timingWord_ = 10000;
    } else if (version >= 85) {
        std::int16_t word = 0;
        in >> word;
        timingWord_ = std::uint16_t(word);
    } else {
        // Versions 50 to 84 hold the period as 32 bits. The mask keeps bit 15 clear, since it
        // would otherwise be taken for the damped flag.
        std::int32_t word = 0;
        in >> word;
        timingWord_ = std::uint16_t(word & 0x7FFF);
    }
    return this;
}

PropertyAnimation::~PropertyAnimation() = default;

void PropertyAnimation::description(std::string& out)
{
    switch (kind_) {
    case PropertyKinds::Brightness:
        // Brightness is kept in hundredths of a percent: 7500 shows as 75%, and the integer
        // division shows 7550 as 75% too.
        out = gbText(u8"修改亮度到 ") + std::to_string(targetValue_ / 100) + "%" + gbText(u8"（0%=透明）");
        break;
    case PropertyKinds::Shadow:
        out = formatText(gbText(u8"修改阴影到高度的 %d%%").c_str(), int(targetValue_));
        break;
    case PropertyKinds::Jitter:
        out = formatText(gbText(u8"修改抖动的高度的 %d%%").c_str(), int(targetValue_));
        break;
    case PropertyKinds::Rotation:
        out = formatText(gbText(u8"从初始方向旋转直到 %d 度").c_str(), int(targetValue_));
        break;
    case PropertyKinds::SweepAngle:
        out = formatText(gbText(u8"设置弓形掠过角度到 %d").c_str(), int(targetValue_));
        break;
    default:
        out.assign(1, '?'); // not a literal: GCC 12 warns falsely of overlap (-Wrestrict)
        break;
    }
}

std::int32_t PropertyAnimation::getEndTime() const { return endTime_; }

void PropertyAnimation::setEndTime(std::int32_t ms)
{
    // No check against the start time is made; with an end at or before the start,
    // rateCurveProgress uses full progress.
    endTime_ = ms;
    notifyChanged();
}

std::uint8_t PropertyAnimation::getKind() const { return kind_; }
bool PropertyAnimation::isTimed() const { return true; }

// Returns whether the script still has time to run. With start 1000 and end 3000, a call at 500
// returns true and leaves the actor alone, while one at 3500 applies the state of 3000 and returns
// false. A script without a target returns false at once.
bool PropertyAnimation::advance(std::int32_t ms)
{
    if (!getTarget())
        return false;
    if (ms < startTime_)
        return true;
    // The capture must precede the first applyAt, which would otherwise overwrite the value the
    // animation is to start from.
    if (!started_) {
        started_ = true;
        captureStartValue();
    }
    bool running = true;
    if (ms >= endTime_) {
        // Limiting the time makes the last step land exactly on the end time, even when a frame
        // jumps past it.
        ms = endTime_;
        running = false;
    }
    applyAt(ms);
    return running;
}

// Only forgets the capture; the actor's property keeps its present value.
void PropertyAnimation::reset() { started_ = false; }

void PropertyAnimation::kindName(std::string& out) const { out = propertyKindName(kind_); }

void PropertyAnimation::readBeforeTarget(ObjInputStream& in)
{
    // From version 50 on, read takes the end time after the kind value instead; taking it in both
    // places would shift the stream.
    if (in.getVersion(-1) < 50)
        in >> endTime_;
}

void PropertyAnimation::readKindValue(ObjInputStream& in) { in >> kind_ >> targetValue_; }

void PropertyAnimation::writeKindValue(ObjOutputStream& out) { out << kind_ << targetValue_; }

void PropertyAnimation::applyAt(std::int32_t ms)
{
    // The curve yields a fraction, while the property is a 16-bit integer, hence the rounding.
    if (Actor* actor = targetActor())
        actor->setCurrentProperty(kind_, std::int16_t(roundToInt(valueAt(startValue_, targetValue_, ms))));
}

void PropertyAnimation::captureStartValue()
{
    if (Actor* actor = targetActor())
        startValue_ = actor->getCurrentProperty(kind_);
}

// The end points are parameters, so other pairs of values can share this script's times and curve.
// From 0 to 10000 over 0 to 1000 ms, a straight curve gives about 2500 at 250 ms.
double PropertyAnimation::valueAt(std::int16_t from, std::int16_t to, std::int32_t ms) const
{
    return evaluateRateCurve(from, to, startTime_, endTime_, ms, timingByte_, timingWord_);
}

int PropertyAnimation::getCurve() const { return timingByte_ & 31; }
void PropertyAnimation::setTimingByte(std::uint8_t timingByte) { timingByte_ = timingByte; }

void PropertyAnimation::saveCurveSettings(const RateCurveSettings& settings)
{
    settings.pack(timingByte_, timingWord_);
}

void PropertyAnimation::loadCurveSettings(RateCurveSettings& settings) const
{
    settings.unpack(timingByte_, timingWord_);
}

// Compares the target with the value expected beforehand: the previous script's target if that is
// a property animation, else the actor's current value, else 0. A target of 5000 after one of 8000
// gives 1, after one of 3000 gives 0.
int PropertyAnimation::trend() const
{
    if (isPeriodic())
        return 2;
    std::int32_t reference = 0;
    if (auto* previous = dynamic_cast<const PropertyAnimation*>(getPrevious()))
        reference = previous->targetValue_;
    else if (Actor* actor = targetActor())
        reference = actor->getCurrentProperty(kind_);
    return reference >= targetValue_ ? 1 : 0;
}

bool PropertyAnimation::isPeriodic() const { return (timingByte_ & 0x80) != 0; }

void PropertyAnimation::setPeriodic(bool periodic)
{
    timingByte_ = std::uint8_t(periodic ? (timingByte_ | 0x80) : (timingByte_ & 0x7F));
}

void PropertyAnimation::setPeriod(std::int32_t ms)
{
    // Keeps the damped flag in bit 15 and replaces the 15 period bits.
    timingWord_ = std::uint16_t((timingWord_ & 0x8000) | (ms & 0x7FFF));
}

std::int32_t PropertyAnimation::getPeriod() const { return timingWord_ & 0x7FFF; }

int PropertyAnimation::maxValue() const
{
    // Units differ by kind: 10000 is 100% for brightness, while rotation counts whole degrees.
    // setTargetValue does not enforce these bounds.
    switch (kind_) {
    case PropertyKinds::Shadow:
    case PropertyKinds::Jitter:
        return 100;
    case PropertyKinds::FontHeight:
        return 127;
    case PropertyKinds::Rotation:
    case PropertyKinds::SweepAngle:
        return 360;
    default:
        return 10000;
    }
}
