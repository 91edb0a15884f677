// The linear congruential generator behind RandomBelow.
#include "base/random_below.h"

namespace lambro {

std::uint32_t RandomSeed = 0;

int RandomBelow(int n) {
    RandomSeed = RandomSeed * 134775813u + 1u;
    if (n <= 0) return 0;
    return static_cast<int>(
        (static_cast<std::uint64_t>(RandomSeed) * static_cast<std::uint64_t>(n)) >> 32);
}

} // namespace lambro
