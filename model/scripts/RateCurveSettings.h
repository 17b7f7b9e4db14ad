#pragma once
// The unpacked, editable form of a rate curve's packed timing byte and word, used by
// the script dialogs and the text effects.

#include "framework/streams/Pobject.h"

#include <cstdint>

class RateCurveSettings : public Pobject {
public:
    RateCurveSettings() = default;
    explicit RateCurveSettings(ObjInputStream& in);
    RateCurveSettings(const RateCurveSettings&) = default;
    RateCurveSettings& operator=(const RateCurveSettings&) = default;

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~RateCurveSettings() override = default;

    virtual void pack(std::uint8_t& timingByte, std::uint16_t& timingWord) const;
    virtual void unpack(std::uint8_t timingByte, std::uint16_t timingWord);
    virtual void assign(const RateCurveSettings& other);

    std::uint8_t curve = 0;
    bool periodic = false;
    std::int16_t period = 1000;
    bool damped = false;
    // Quarter of a period.
    std::int32_t phase = 0;
};
