#pragma once
// Rate curves: how fast an animation moves a value from its start to its target.
//
// Packed settings, as scripts store them:
//   timing byte: bit 7 periodic; bits 5-6 phase quarter; bits 0-4 curve number.
//   timing word: bit 15 damped; bits 0-14 period in milliseconds.

#include <cstdint>
#include <string>

// The value at time between from (at start) and to (at end), along the packed curve.
double evaluateRateCurve(std::int16_t from, std::int16_t to, std::int32_t start, std::int32_t end,
                         std::int32_t time, std::uint8_t timingByte, std::uint16_t timingWord);

// The same in two steps, for values that share one curve and one time: the clamped
// progress 0..10000 along the curve, and the value at a progress.
std::int32_t rateCurveProgress(std::int32_t start, std::int32_t end, std::int32_t time, std::uint8_t timingByte,
                               std::uint16_t timingWord);
double rateCurveValue(std::int16_t from, std::int16_t to, std::int32_t progress);

// The progress function f(p) of a curve over p = 0..10000 (curves 14 to 31 are straight).
std::int32_t rateCurveShape(int curve, std::int32_t progress);

// The name shown to the user (GB2312); "??" for a number without a name.
const std::string& rateCurveName(std::uint8_t curve);
int rateCurveCount();
