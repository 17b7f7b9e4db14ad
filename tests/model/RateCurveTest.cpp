/*
 * Checks the curves that shape a value's change over time. rateCurveShape maps a progress of 0 to
 * 10000 onto another, and evaluateRateCurve applies it between two values, with curve, phase,
 * period and damping packed into a byte and a word. RateCurveSettings holds the same options
 * unpacked; pack and unpack convert them, while write and read use a separate stream form.
 */
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/VersionManager.h"
#include "model/scripts/RateCurve.h"
#include "model/scripts/RateCurveSettings.h"
#include "platform/text/Gb2312.h"
#include "support/MemoryStreams.h"
#include "support/StreamRoundTrip.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Nearest integer, halves upward, as the animations round.
int nearest(double value) { return int(std::floor(value + 0.5)); }

TEST(RateCurve, ProgressFunctionsAtTheirEnds)
{
    struct Case {
        int curve;
        int progress;
        int expected;
    };
    // The square waves 7, 8 and 9 are tested on both sides of their switch at a quarter, a half
    // and three quarters. Curves 14 and 31 lie past the 14 named ones and return the progress
    // unchanged.
    const Case cases[] = {
        {0, 0, 0},         {0, 10000, 10000},
        {1, 0, 24},        {1, 10000, 10000}, // reaches its end exactly
        {2, 0, 0},         {2, 10000, 9976},
        {3, 2500, 0},      {4, 5000, 10000},  {5, 5000, 0},   {6, 10000, 10000},
        {7, 2499, 0},      {7, 2500, 10000},  {8, 4999, 0},   {8, 5000, 10000},
        {9, 7499, 0},      {9, 7500, 10000},  {10, 0, 10000},
        {11, 5000, 10000}, {11, 10000, 0},    {12, 0, 0},     {12, 10000, 10000},
        {13, 5000, 2500},  {14, 1234, 1234},  {31, 777, 777},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rateCurveShape(c.curve, c.progress), c.expected) << "curve " << c.curve << " at " << c.progress;
}

TEST(RateCurve, ValuesOverTime)
{
    struct Case {
        const char* name;
        std::uint8_t byte;
        std::uint16_t word;
        std::int32_t start, end, time;
        int expected; // rounded to nearest
    };
    // The byte holds the curve in its low four bits, the phase in quarters from 0x20 and the
    // periodic flag in 0x80; the word holds the period, with 0x8000 for damping. In the damped
    // parabola, time 5000 is 100 into a period of 700, hence 1428. In the long script, 300000 *
    // 10000 would overflow 32 bits.
    const Case cases[] = {
        {"linear midpoint", 0x00, 1000, 0, 10000, 5000, 5000},
        {"before the start clamps to the start value", 0x00, 1000, 1000, 2000, 0, 0},
        {"after the end clamps to the target", 0x00, 1000, 1000, 2000, 9000, 10000},
        {"no duration gives the target", 0x00, 1000, 500, 500, 0, 10000},
        {"exponential starts above 0", 0x01, 1000, 0, 1000, 0, 24},
        {"square wave 50% just before its switch", 0x08, 1000, 0, 10000, 4999, 0},
        {"square wave 50% at its switch", 0x08, 1000, 0, 10000, 5000, 10000},
        {"periodic phase 1 starts a quarter in", 0xA0, 1000, 0, 4000, 0, 2500},
        {"periodic repeats every period", 0x80, 1000, 0, 4000, 2250, 2500},
        {"periodic with period 0 runs once", 0x80, 0, 0, 4000, 2000, 5000},
        {"phase without periodic shifts the whole run", 0x40, 1000, 0, 4000, 0, 5000},
        // Period shortens to 700: p = 1428, parabola 4816, halved by the damping.
        {"damped parabola", 0x8B, 0x8000 | 1000, 0, 10000, 5000, 2408},
        // Sine bottom 0 shrinks toward the middle line: (0 - 5000) * 0.875 + 5000.
        {"damped sine", 0x83, 0x8000 | 1000, 0, 10000, 1250, 625},
        {"damping outside the periodic case changes nothing", 0x00, 0x8000 | 1000, 0, 10000, 2500, 2500},
        {"long script reaches its end", 0x00, 1000, 0, 300000, 300000, 10000},
        {"long script midway", 0x00, 1000, 0, 300000, 150000, 5000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nearest(evaluateRateCurve(0, 10000, c.start, c.end, c.time, c.byte, c.word)), c.expected) << c.name;
}

TEST(RateCurve, UsesTheSinglePrecisionProgressFactor)
{
    // 0.0001f lies slightly below 0.0001, so half of 255 comes to just under 127.5. Falling from
    // 255 this leaves just over 127.5, which rounds to 128, while rising from 0 it rounds to 127.
    // An exact factor would give 128 both ways.
    EXPECT_DOUBLE_EQ(evaluateRateCurve(0, 10000, 0, 10000, 5000, 0, 1000), 50000000 * double(0.0001f));
    // Falling and rising channels land on either side of the half.
    EXPECT_EQ(nearest(evaluateRateCurve(255, 0, 0, 1000, 500, 0, 1000)), 128);
    EXPECT_EQ(nearest(evaluateRateCurve(0, 255, 0, 1000, 500, 0, 1000)), 127);
}

TEST(RateCurve, TimesFarOutsideTheScriptStayBounded)
{
    // All sixteen values of the low four bits are tried. The late call runs once, and the early
    // one is periodic and damped with a period of 7, so the extreme times pass through both paths.
    for (std::uint8_t curve = 0; curve < 16; ++curve) {
        const double late = evaluateRateCurve(-100, 100, 0, 1, INT32_MAX, curve, 1000);
        const double early = evaluateRateCurve(-100, 100, 0, 1, INT32_MIN, curve | 0x80, 0x8000 | 7);
        EXPECT_GE(late, -100.0);
        EXPECT_LE(late, 100.0);
        EXPECT_GE(early, -100.0);
        EXPECT_LE(early, 100.0);
    }
}

TEST(RateCurve, Names)
{
    EXPECT_EQ(rateCurveCount(), 14);
    EXPECT_EQ(utf8FromGb2312(rateCurveName(0)), utf8Text(u8"直线"));
    EXPECT_EQ(utf8FromGb2312(rateCurveName(13)), utf8Text(u8"半抛物线慢 > 快"));
    EXPECT_EQ(rateCurveName(14), "??");
}

TEST(RateCurveSettings, PackAndUnpack)
{
    RateCurveSettings settings;
    settings.periodic = true;
    settings.phase = 2;
    settings.curve = 3;
    settings.damped = true;
    settings.period = 1500;
    std::uint8_t byte = 0;
    std::uint16_t word = 0;
    settings.pack(byte, word);
    // 0x80 for periodic, 2 * 0x20 for the phase and 3 for the curve add up to 0xC3.
    EXPECT_EQ(byte, 0xC3);
    EXPECT_EQ(word, 0x8000 | 1500);

    RateCurveSettings back;
    back.unpack(byte, word);
    EXPECT_EQ(back.curve, 3);
    EXPECT_TRUE(back.periodic);
    EXPECT_EQ(back.phase, 2);
    EXPECT_EQ(back.period, 1500);
    EXPECT_TRUE(back.damped);

    // byte and word still hold the values packed above, so pack has to overwrite them completely
    // and not merely set bits.
    RateCurveSettings defaults;
    defaults.pack(byte, word);
    EXPECT_EQ(byte, 0x00);
    EXPECT_EQ(word, 1000);
}

TEST(RateCurveSettings, StreamForm)
{
    RateCurveSettings settings;
    settings.curve = 11;
    settings.periodic = true;
    settings.period = -2;
    settings.damped = true;
    settings.phase = 3;

    // A stream opened and closed with nothing written yields just the leading bytes. Skipping that
    // many in the second buffer leaves the settings' own bytes. The inner scopes close each stream
    // before its buffer is examined.
    Bytes header;
    { ObjOutputStream out(new MemoryOutputStream(header), DesignMagic, versionsFor(DesignMagic)); }
    Bytes bytes;
    {
        ObjOutputStream out(new MemoryOutputStream(bytes), DesignMagic, versionsFor(DesignMagic));
        settings.write(out);
    }
    EXPECT_EQ(hexOf(Bytes(bytes.begin() + std::ptrdiff_t(header.size()), bytes.end())), "0B 01 FF FE 01 00 00 00 03");

    // The reader gets the whole buffer, leading bytes included. The period of -2 checks that the
    // sign survives.
    ObjInputStream in(new MemoryInputStream(bytes), DesignMagic, DesignVersionKey);
    RateCurveSettings back;
    back.read(in);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(back.curve, 11);
    EXPECT_TRUE(back.periodic);
    EXPECT_EQ(back.period, -2);
    EXPECT_TRUE(back.damped);
    EXPECT_EQ(back.phase, 3);
}

} // namespace
