/*
 * Converts a time into a value along a packed rate curve, keeping no state between calls.
 * rateCurveProgress unpacks the settings, turns elapsed time into a fraction of 10000, passes it
 * through the curve's shape, applies damping and clamps the result. rateCurveValue then
 * interpolates between the end points with that progress. Working in integers of 1/10000 makes
 * truncation and rounding part of the result, so changing either alters what is drawn.
 */
#include "model/scripts/RateCurve.h"

#include "platform/text/Gb2312.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;
// The single-precision value nearest to 0.0001, as the player computes with it.
constexpr double progressFactor = double(0.0001f);

// Halves upward, in 64 bits so that times far outside a script never overflow.
std::int64_t roundWide(double value)
{
    const double floor = std::floor(value);
    // The clamp comes before the cast because converting a double outside the integer's range is
    // undefined. For halves, 2.5 gives 3 and -2.5 gives -2.
    std::int64_t result = std::int64_t(std::clamp(floor, -1e15, 1e15));
    if (value - floor >= 0.5)
        ++result;
    return result;
}

std::int64_t truncateWide(double value)
{
    return std::int64_t(std::clamp(value, -1e15, 1e15));
}

// Curve 1. The exponent is formed exactly so that p = 10000 gives e^0, hence 10000
// (the product of two exponentials falls a hair short and truncates to 9999).
std::int64_t exponential(std::int64_t p)
{
    // The exponent runs from -6 to 0, so the curve begins at 24 rather than 0 and passes 497 at p
    // = 5000.
    const double exponent = (6.0 * double(p) - 60000.0) / 10000.0;
    return truncateWide(10000.0 * std::exp(exponent));
}

std::int64_t shape(int curve, std::int64_t p)
{
    switch (curve) {
    case 1:
        return exponential(p);
    case 2:
        // Curve 1 turned about the centre: 0 at the start, 9503 halfway and 9976 at the end.
        return 10000 - exponential(10000 - p);
    case 3:
        // Starts at the middle value 5000, falls to 0 at p = 2500 and peaks at 10000 at p = 7500.
        return roundWide(5000.0 * (1.0 + std::sin(2.0 * pi * double(p) * 0.0001 - pi)));
    case 4:
        // Starts at 0, peaks at p = 5000 and returns to 0.
        return roundWide(5000.0 * (1.0 + std::cos(2.0 * pi * double(p) * 0.0001 - pi)));
    case 5:
        // Half a period: from about 5000 down to 0 at p = 5000 and back.
        return truncateWide(5000.0 * (1.0 + std::sin(pi * double(p) * 0.0001 - pi)));
    case 6:
        // Rises once from 0 to 10000, slow at both ends.
        return truncateWide(5000.0 * (1.0 + std::cos(pi * double(p) * 0.0001 - pi)));
    case 7:
        return p < 2500 ? 0 : 10000;
    case 8:
        return p < 5000 ? 0 : 10000;
    case 9:
        return p < 7500 ? 0 : 10000;
    case 10:
        return 10000;
    case 11: {
        // Up and back again: p = 0, 2500, 5000 and 10000 give 0, 7500, 10000 and 0.
        const std::int64_t d = p / 50 - 100;
        return 10000 - d * d;
    }
    case 12: {
        // Only the rising half, fast at first: p = 5000 gives 7500. Curve 13 is its slow-starting
        // counterpart, with 2500 there.
        const std::int64_t d = p / 100 - 100;
        return 10000 - d * d;
    }
    case 13: {
        const std::int64_t d = p / 100;
        return d * d;
    }
    default:
        return p;
    }
}

// Division and remainder cutting toward zero, in 32 bits when both fit (the usual case,
// and several times cheaper than the 64-bit instructions).
bool fits32(std::int64_t value) { return value == std::int64_t(std::int32_t(value)); }

std::int64_t divide(std::int64_t a, std::int64_t b)
{
    // Callers pass a positive period or duration as divisor, so neither zero nor the overflowing
    // case of -1 occurs.
    if (fits32(a) && fits32(b))
        return std::int32_t(a) / std::int32_t(b);
    return a / b;
}

std::int64_t remainder(std::int64_t a, std::int64_t b)
{
    if (fits32(a) && fits32(b))
        return std::int32_t(a) % std::int32_t(b);
    return a % b;
}

// These curves swing about 5000, which decides the level that damping draws them to.
bool isWave(int curve) { return curve >= 3 && curve <= 6; }

// Keeps huge progress values (times far past a short script) from overflowing the shapes.
std::int64_t limitProgress(std::int64_t p) { return std::clamp<std::int64_t>(p, -1000000000LL, 1000000000LL); }

} // namespace

std::int32_t rateCurveShape(int curve, std::int32_t progress)
{
    // Shapes are computed in 64 bits and may exceed 32 for progress far outside 0 to 10000.
    return std::int32_t(std::clamp<std::int64_t>(shape(curve & 31, progress), INT32_MIN, INT32_MAX));
}

double evaluateRateCurve(std::int16_t from, std::int16_t to, std::int32_t start, std::int32_t end,
                         std::int32_t time, std::uint8_t timingByte, std::uint16_t timingWord)
{
    return rateCurveValue(from, to, rateCurveProgress(start, end, time, timingByte, timingWord));
}

double rateCurveValue(std::int16_t from, std::int16_t to, std::int32_t progress)
{
    // The product fits 32 bits only while progress stays within 0 to 10000: at worst 65535 * 10000
    // = 655350000. From 2000 to 8000 at progress 5000 the result is about 5000.
    return double((std::int32_t(to) - std::int32_t(from)) * progress) * progressFactor + double(from);
}

std::int32_t rateCurveProgress(std::int32_t start, std::int32_t end, std::int32_t time, std::uint8_t timingByte,
                               std::uint16_t timingWord)
{
    // A timing byte of 0xAB, for example, means periodic, quarter 1 and curve 11.
    const int curve = timingByte & 31;
    const std::int64_t quarter = (timingByte >> 5) & 3;
    std::int64_t period = timingWord & 0x7FFF;
    const bool damped = (timingWord & 0x8000) != 0;
    const bool periodic = (timingByte & 0x80) != 0;
    float scale = 1.0f;

    const std::int64_t duration = std::int64_t(end) - start;
    std::int64_t p;
    if (duration <= 0) {
        // An empty or reversed span counts as complete, yet still goes through the shape, so curve
        // 11 yields 0 here.
        p = 10000;
    } else {
        std::int64_t elapsed = std::int64_t(time) - start;
        if (periodic && period > 0) {
            // Falls from 1 at the start to 0 at the end, and is taken before the phase shift so
            // that the phase does not affect damping.
            scale = float(duration - elapsed) / float(duration);
            if (quarter != 0)
                elapsed += (quarter * period) / 4;
            if (damped && curve == 11) {
                // A damped parabola also repeats faster as it fades, its period moving towards 400
                // ms: 1000 ms at scale 0.5 becomes 700 ms.
                period = roundWide(float(period - 400) * scale + 400.0);
                if (period < 400)
                    period = 400;
            }
            // With a period of 1000 ms, 2300 ms elapsed leaves 300, or progress 3000.
            p = divide(remainder(elapsed, period) * 10000, period);
        } else if (quarter != 0) {
            // Without a period the phase wraps around the whole duration: quarter 1 of 1000 ms at
            // 800 ms gives 1050, wrapped to 50, or progress 500.
            p = divide(remainder((duration * quarter) / 4 + elapsed, duration) * 10000, duration);
        } else {
            p = divide(elapsed * 10000, duration);
        }
    }

    // At the limit of 1000000000, curve 11 squares about 20000000, which 64 bits hold easily.
    p = shape(curve, limitProgress(p));

    // With scale 0.5, a progress of 9000 becomes 7000 on a wave and 4500 on other curves. A
    // non-periodic curve keeps scale 1 and is not damped.
    if (damped) {
        if (isWave(curve))
            p = roundWide(float(p - 5000) * scale + 5000.0);
        else
            p = roundWide(float(p) * scale);
    }

    return std::int32_t(std::clamp<std::int64_t>(p, 0, 10000));
}

const std::string& rateCurveName(std::uint8_t curve)
{
    // Static because a reference to it is returned and must outlive the call.
    static const std::string unknown = "??";
    switch (curve) {
    case 0: return gbText(u8"直线");
    case 1: return gbText(u8"指数曲线");
    case 2: return gbText(u8"对数曲线");
    case 3: return gbText(u8"正弦曲线");
    case 4: return gbText(u8"余弦曲线");
    case 5: return gbText(u8"半正弦曲线");
    case 6: return gbText(u8"半余弦曲线");
    case 7: return gbText(u8"正方形波形 75%");
    case 8: return gbText(u8"正方形波形 50%");
    case 9: return gbText(u8"正方形波形 25%");
    case 10: return gbText(u8"总是开");
    case 11: return gbText(u8"抛物线");
    case 12: return gbText(u8"半抛物线快 > 慢");
    case 13: return gbText(u8"半抛物线慢 > 快");
    default: return unknown;
    }
}

// Covers the named curves 0 to 13; a further curve also needs a case in shape and in
// rateCurveName.
int rateCurveCount() { return 14; }
