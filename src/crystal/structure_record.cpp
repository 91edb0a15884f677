/*
 * Maps a space-group number to its crystal-system code and computes a cell volume from the lattice
 * constants and angles.
 */
#include "crystal/structure_record.h"

#include <cmath>
#include <limits>

namespace lambro {

int CrystalSystemOf(int spaceGroup) {
    if (spaceGroup <= 2) return Triclinic;
    if (spaceGroup <= 15) return Monoclinic;
    if (spaceGroup <= 74) return Orthorhombic;
    if (spaceGroup <= 142) return Tetragonal;
    if (spaceGroup <= 194) return TrigonalOrHexagonal;
    return Cubic;
}

double CellVolumeFactor(float alpha, float beta, float gamma) {
    // Degrees to radians, pi/180.
    const double toRadians = 0.01745329252;
    double ca = std::cos(alpha * toRadians);
    double cb = std::cos(beta * toRadians);
    double cg = std::cos(gamma * toRadians);
    // With all angles at 90 degrees every cosine is 0 and the factor is 1.
    return 1.0 - ca * ca - cb * cb - cg * cg + 2.0 * ca * cb * cg;
}

float CellVolume(float a, float b, float c, float alpha, float beta, float gamma) {
    // Computed in double. A factor below 0 makes sqrt, and so the volume, NaN. For example,
    // a=b=c=10 with right angles gives 1000.
    double volume = double(a) * b * c * std::sqrt(CellVolumeFactor(alpha, beta, gamma));
    // A finite double beyond the float range becomes a signed infinity instead of being converted
    // out of range.
    if (std::isfinite(volume) && std::fabs(volume) > std::numeric_limits<float>::max())
        return volume > 0 ? std::numeric_limits<float>::infinity()
                          : -std::numeric_limits<float>::infinity();
    return static_cast<float>(volume);
}

} // namespace lambro
