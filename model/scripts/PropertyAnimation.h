#pragma once
// Moves one animated property of its target actor from the value it finds there when
// it first runs to a target value, between its start and end times, along its rate curve.

#include "model/scripts/TargetedScript.h"

#include <cstdint>
#include <string>

class RateCurveSettings;

// Property kinds: the kind byte of an animation and the actor's animated-property id.
namespace PropertyKinds {
constexpr std::uint8_t Path = 1;
constexpr std::uint8_t Colour = 2;
constexpr std::uint8_t Brightness = 3;
constexpr std::uint8_t Shadow = 4;
constexpr std::uint8_t Jitter = 5;
constexpr std::uint8_t FontHeight = 6;
constexpr std::uint8_t Rotation = 7;
constexpr std::uint8_t SweepAngle = 8;
constexpr std::uint8_t Visibility = 9;
constexpr std::uint8_t TextEffect = 127;
} // namespace PropertyKinds

// The name of a property kind (GB2312); "未知属性 %d" for an unknown kind.
std::string propertyKindName(int kind);

class PropertyAnimation : public TargetedScript {
public:
    // No target, start and target value 0, end 1000, timing byte 0 and word 1000.
    explicit PropertyAnimation(std::uint8_t kind);
    explicit PropertyAnimation(ObjInputStream& in);
    PropertyAnimation(const PropertyAnimation& other);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~PropertyAnimation() override;

    void description(std::string& out) override;
    std::int32_t getEndTime() const override;
    void setEndTime(std::int32_t ms) override;
    std::uint8_t getKind() const override;
    bool isTimed() const override;
    bool advance(std::int32_t ms) override;
    void reset() override;
    void kindName(std::string& out) const override;
    void readBeforeTarget(ObjInputStream& in) override;

    virtual void readKindValue(ObjInputStream& in);
    virtual void writeKindValue(ObjOutputStream& out);
    virtual void applyAt(std::int32_t ms);
    virtual void captureStartValue();
    virtual double valueAt(std::int16_t from, std::int16_t to, std::int32_t ms) const;
    virtual int getCurve() const;
    virtual void setTimingByte(std::uint8_t timingByte);
    // The settings packed into the timing byte and word.
    virtual void saveCurveSettings(const RateCurveSettings& settings);
    // The settings unpacked from the timing byte and word.
    virtual void loadCurveSettings(RateCurveSettings& settings) const;
    // 2 periodic; 1 when the property falls or stays; 0 when it rises.
    virtual int trend() const;
    virtual bool isPeriodic() const;
    virtual void setPeriodic(bool periodic);
    virtual void setPeriod(std::int32_t ms);
    virtual std::int32_t getPeriod() const;
    // The upper bound the script dialogs offer for the target value.
    virtual int maxValue() const;

    std::int16_t getTargetValue() const { return targetValue_; }
    void setTargetValue(std::int16_t value) { targetValue_ = value; }
    std::int16_t getStartValue() const { return startValue_; }
    bool isStarted() const { return started_; }
    std::uint8_t getTimingByte() const { return timingByte_; }
    std::uint16_t getTimingWord() const { return timingWord_; }
    void setTimingWord(std::uint16_t timingWord) { timingWord_ = timingWord; }

protected:
    std::int16_t startValue_ = 0;
    std::int16_t targetValue_ = 0;
    std::uint8_t kind_ = 0;
    std::int32_t endTime_ = 1000;
    bool started_ = false;
    std::uint8_t timingByte_ = 0;
    std::uint16_t timingWord_ = 1000;
};
