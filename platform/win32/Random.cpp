/*
 * A linear congruential generator over one process-wide 32-bit state; seed 1 first gives 2745024
 * >> 16 = 41.
 */
#include "platform/win32/Random.h"

#include <cstdint>

namespace {
std::uint32_t randomState = 1;
}

void crtSrand(unsigned int seed)
{
    randomState = seed;
}

int crtRand()
{
    randomState = randomState * 214013u + 2531011u;
    return int((randomState >> 16) & 0x7FFF);
}
