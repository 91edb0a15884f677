// The program's random numbers: a 32-bit linear congruential generator that starts from
// seed 0 at every run, so every run draws the same numbers (the title bar's stars).
#pragma once

#include <cstdint>

namespace lambro {

// The generator's seed; 0 at start.
extern std::uint32_t RandomSeed;

// A whole number from 0 to n - 1: seed := seed * 134775813 + 1 (mod 2^32), then
// floor(seed * n / 2^32) with the new seed. 0 when n <= 0.
int RandomBelow(int n);

} // namespace lambro
