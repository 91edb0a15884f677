// A crystal lattice built in double precision straight from its constants, in the frame of
// the program (c along z, b in the y-z plane), with its reciprocal lattice from cross
// products: the reference the orientation and layer tests measure the program against.
#pragma once

#include <array>
#include <cmath>

#include "crystal/structure_record.h"

namespace lambro::testing {

using Vec = std::array<double, 3>;

inline Vec Add(const Vec& u, const Vec& v) { return {u[0] + v[0], u[1] + v[1], u[2] + v[2]}; }
inline Vec Scale(double s, const Vec& v) { return {s * v[0], s * v[1], s * v[2]}; }
inline double DotOf(const Vec& u, const Vec& v) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; }
inline double Norm(const Vec& v) { return std::sqrt(DotOf(v, v)); }
inline Vec Cross(const Vec& u, const Vec& v) {
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}
// The angle between two vectors in degrees.
inline double AngleBetween(const Vec& u, const Vec& v) {
    const double c = DotOf(u, v) / (Norm(u) * Norm(v));
    return std::acos(std::fmax(-1.0, std::fmin(1.0, c))) * 180.0 / 3.14159265358979323846;
}

struct ReferenceLattice {
    Vec a, b, c;    // the cell edges, Angstrom
    Vec as, bs, cs; // a*, b*, c*: a . a* = 1, a . b* = 0, ...

    // u a + v b + w c
    Vec Direction(double u, double v, double w) const {
        return Add(Add(Scale(u, a), Scale(v, b)), Scale(w, c));
    }
    // h a* + k b* + l c*, the reciprocal vector of (h, k, l) (1/d long)
    Vec Reciprocal(double h, double k, double l) const {
        return Add(Add(Scale(h, as), Scale(k, bs)), Scale(l, cs));
    }
};

// The lattice of a structure's constants: c along z, b in the y-z plane, a fixed by its
// angles with b and c.
inline ReferenceLattice ReferenceLatticeOf(const CrystalStructure& s) {
    const double rad = 3.14159265358979323846 / 180.0;
    const double ca = std::cos(s.alpha * rad), sa = std::sin(s.alpha * rad);
    const double cb = std::cos(s.beta * rad), cg = std::cos(s.gamma * rad);
    ReferenceLattice r;
    r.c = {0, 0, s.c};
    r.b = {0, s.b * sa, s.b * ca};
    const double az = s.a * cb;
    const double ay = s.a * (cg - ca * cb) / sa;
    r.a = {std::sqrt(double(s.a) * s.a - ay * ay - az * az), ay, az};
    const double volume = DotOf(r.a, Cross(r.b, r.c));
    r.as = Scale(1 / volume, Cross(r.b, r.c));
    r.bs = Scale(1 / volume, Cross(r.c, r.a));
    r.cs = Scale(1 / volume, Cross(r.a, r.b));
    return r;
}

} // namespace lambro::testing
