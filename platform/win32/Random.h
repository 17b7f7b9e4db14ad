#pragma once
// The C library's pseudo-random generator as the studio's original platform had it:
// values 0 to 32767, the same sequence for the same seed on every machine.

constexpr int CRT_RAND_MAX = 0x7FFF;

void crtSrand(unsigned int seed);
int crtRand();
