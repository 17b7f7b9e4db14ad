/*
 * Translates between separate curve fields and the packed byte and word that scripts keep. The
 * class's own stream form stores the fields unpacked, and write and read must list them in the
 * same order.
 */
#include "model/scripts/RateCurveSettings.h"

#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"

RateCurveSettings::RateCurveSettings(ObjInputStream& in)
    : Pobject(in)
{
}

ClassId RateCurveSettings::classId() const { return ClassIds::RateCurveSettings; }

void RateCurveSettings::write(ObjOutputStream& out)
{
    out << curve << periodic << period << damped << phase;
}

Pobject* RateCurveSettings::read(ObjInputStream& in)
{
    in >> curve >> periodic >> period >> damped >> phase;
    return this;
}

void RateCurveSettings::pack(std::uint8_t& timingByte, std::uint16_t& timingWord) const
{
    // Periodic, phase 1 and curve 11 pack to 0xAB; damped with period 1000 packs to 0x83E8. Excess
    // bits are dropped, so phase 5 is stored as 1.
    timingByte = std::uint8_t((periodic ? 0x80 : 0) | ((phase & 3) << 5) | (curve & 31));
    timingWord = std::uint16_t((damped ? 0x8000 : 0) | (period & 0x7FFF));
}

void RateCurveSettings::unpack(std::uint8_t timingByte, std::uint16_t timingWord)
{
    curve = timingByte & 31;
    periodic = (timingByte & 0x80) != 0;
    phase = (timingByte >> 5) & 3;
    // Fifteen bits always fit the signed field as a non-negative number.
    period = std::int16_t(timingWord & 0x7FFF);
    damped = (timingWord & 0x8000) != 0;
}

void RateCurveSettings::assign(const RateCurveSettings& other)
{
    curve = other.curve;
    periodic = other.periodic;
    period = other.period;
    damped = other.damped;
    phase = other.phase;
}
