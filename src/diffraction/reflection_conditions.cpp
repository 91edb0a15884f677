#include "diffraction/reflection_conditions.h"

#include <cstdlib>

namespace lambro {

namespace {

bool Divides(int n, int value) { return value % n == 0; }
bool Even(int value) { return Divides(2, value); }
// True when the absolute values do not grow from h to l: (3, -2, 1) holds, (1, 2, 0) does not.
bool Ordered(int h, int k, int l) {
    return std::abs(h) >= std::abs(k) && std::abs(k) >= std::abs(l);
}

} // namespace

// Zeros are checked before equalities, and equality keeps the sign, so (1, -1, 0) is Classhk0
// while (1, 1, 0) is Classhh0, and (0, 2, 2) is Class0kk.
int ClassifyIndices(int h, int k, int l) {
    if (h == 0 && k == 0 && l == 0) return 0;
    if (h == 0) {
        if (k == 0) return Class00l;
        if (l == 0) return Class0k0;
        return k == l ? Class0kk : Class0kl;
    }
    if (k == 0) {
        if (l == 0) return Classh00;
        return h == l ? Classh0h : Classh0l;
    }
    if (l == 0) return h == k ? Classhh0 : Classhk0;
    // h, k, l all non-zero
    if (h == k) return h == l ? Classhhh : Classhhl;
    if (k == l) return Classhkk;
    if (h == l) return Classhkh;
    return Classhkl;
}

bool ClassConditionHolds(int code, int h, int k, int l) {
    switch (code) {
    case 0: return true;
    case 1: return Even(h);
    case 2: return Even(k);
    case 3: return Even(l);
    case 4: return Even(k + l);
    case 5: return Even(h + l);
    case 6: return Even(h + k);
    // Code 7 imposes no condition, the same as code 0.
    case 7: return true;
    case 8: return Divides(4, k + l);
    case 9: return Divides(4, h + l);
    case 10: return Divides(4, h + k);
    case 11: return Even(2 * h + l);
    case 12: return Divides(4, 2 * h + l);
    case 13: return Even(h + k + l);
    case 14: return Divides(3, -h + k + l);
    case 15: return Divides(3, h - k + l);
    case 16: return Divides(4, h);
    case 17: return Divides(4, k);
    case 18: return Divides(3, l);
    case 19: return Divides(4, l);
    case 20: return Divides(6, l);
    case 21: return Ordered(h, k, l);
    case 22: return Even(2 * h + k);
    case 23: return Divides(4, 2 * h + k);
    case 24: return Even(h + 2 * k);
    case 25: return Divides(4, h + 2 * k);
    case 26: return Even(h) && Even(k);
    case 27: return Even(k) && Even(l);
    case 28: return Even(h) && Even(l);
    default: return false;
    }
}

bool LatticeConditionHolds(int code, int h, int k, int l) {
    switch (code) {
    case LatticeP: return true;
    case LatticeA: return Even(k + l);
    case LatticeB: return Even(h + l);
    case LatticeC: return Even(h + k);
    // The indices must be all even or all odd: (1, 1, 1) and (2, 0, 0) pass, (1, 1, 0) fails.
    case LatticeF: return (Even(h) && Even(k) && Even(l)) || (!Even(h) && !Even(k) && !Even(l));
    case LatticeI: return Even(h + k + l);
    case LatticeRObverse: return Divides(3, -h + k + l);
    case LatticeRReverse: return Divides(3, h - k + l);
    case LatticeOrdered: return Ordered(h, k, l);
    default: return false;
    }
}

bool ReflectionAllowed(const SpaceGroupInfo& group, int h, int k, int l) {
    // The lattice code is the one stored under the general class hkl.
    int lattice = ConditionCode(group, Classhkl);
    switch (lattice) {
    case LatticeRObverse:
    case LatticeRReverse:
    case LatticeOrdered: return LatticeConditionHolds(lattice, h, k, l);
    case LatticeP:
    case LatticeA:
    case LatticeB:
    case LatticeC:
    case LatticeF:
    case LatticeI: {
        int indexClass = ClassifyIndices(h, k, l);
        if (indexClass == 0) return false;
        return LatticeConditionHolds(lattice, h, k, l) &&
               ClassConditionHolds(ConditionCode(group, indexClass), h, k, l);
    }
    default: return false;
    }
}

} // namespace lambro
