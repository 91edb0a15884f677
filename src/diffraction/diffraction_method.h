// The simulation methods by their byte codes, as the program stores and reports them.
#pragma once

#include <cstdint>

namespace lambro {

enum DiffractionMethod : std::uint8_t {
    NoMethod = 0,
    LaueMethod = 1,
    PowderMethod = 2,
    WeissenbergMethod = 3,
    RotationMethod = 4, // settings only: no menu offers it, nothing draws it
    PrecessionMethod = 5,
};

} // namespace lambro
