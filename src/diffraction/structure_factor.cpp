#include "diffraction/structure_factor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace lambro {

namespace {

constexpr double TwoPi = 6.283185307179586;
// Slots per group are a multiple of this: two vector steps of four per loop turn.
constexpr int SlotBlock = 8;

// Four floats handled as one (SSE on x86-64, NEON on ARM, plain code elsewhere).
using Lane4 = float __attribute__((vector_size(16)));

inline Lane4 Load(const float* p) {
    Lane4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline float LaneSum(Lane4 v) { return (v[0] + v[1]) + (v[2] + v[3]); }

// exp(2 pi i m t) for m = -limit..limit into re/im at [(m + limit) * slots + slot], by
// recurrence in double precision; negative m are the conjugates of positive m.
void FillPhaseTable(std::vector<float>& re, std::vector<float>& im, int limit, int slots, int slot,
                    double t) {
    double stepRe = std::cos(TwoPi * t), stepIm = std::sin(TwoPi * t);
    double curRe = 1.0, curIm = 0.0;
    auto put = [&](int m, double r, double i) {
        std::size_t at = static_cast<std::size_t>(m + limit) * slots + slot;
        re[at] = static_cast<float>(r);
        im[at] = static_cast<float>(i);
    };
    put(0, 1.0, 0.0);
    for (int m = 1; m <= limit; ++m) {
        double r = curRe * stepRe - curIm * stepIm;
        double i = curRe * stepIm + curIm * stepRe;
        curRe = r;
        curIm = i;
        put(m, r, i);
        put(-m, r, -i);
    }
}

double ScatteringSquare(float theta, float lambda) {
    double s = std::sin(static_cast<double>(theta)) / lambda;
    return s * s;
}

} // namespace

StructureFactorTables PrepareStructureFactors(const AtomList& cellAtoms, int hMax, int kMax,
                                              int lMax) {
    StructureFactorTables t;
    t.h_max = std::max(hMax, 0);
    t.k_max = std::max(kMax, 0);
    t.l_max = std::max(lMax, 0);
    t.atoms = cellAtoms;

    // Group the atoms by element (in order of atomic number); pad every group.
    std::map<int, std::vector<const AtomSite*>> groups;
    for (const AtomSite& atom : cellAtoms) groups[atom.atomic_number].push_back(&atom);
    int slots = 0;
    for (const auto& [z, members] : groups) {
        t.element.push_back(z);
        t.group_start.push_back(slots);
        int n = static_cast<int>(members.size());
        slots += (n + SlotBlock - 1) / SlotBlock * SlotBlock;
    }
    t.group_start.push_back(slots);
    t.slots = slots;

    auto size = [slots](int limit) { return static_cast<std::size_t>(2 * limit + 1) * slots; };
    t.x_re.assign(size(t.h_max), 0.0f);
    t.x_im.assign(size(t.h_max), 0.0f);
    t.y_re.assign(size(t.k_max), 0.0f);
    t.y_im.assign(size(t.k_max), 0.0f);
    t.z_re.assign(size(t.l_max), 0.0f);
    t.z_im.assign(size(t.l_max), 0.0f);
    std::size_t g = 0;
    for (const auto& [z, members] : groups) {
        int slot = t.group_start[g++];
        for (const AtomSite* atom : members) {
            FillPhaseTable(t.x_re, t.x_im, t.h_max, slots, slot, atom->x);
            FillPhaseTable(t.y_re, t.y_im, t.k_max, slots, slot, atom->y);
            FillPhaseTable(t.z_re, t.z_im, t.l_max, slots, slot, atom->z);
            ++slot;
        }
    }
    t.row_re.assign(slots, 0.0f);
    t.row_im.assign(slots, 0.0f);
    return t;
}

float StructureFactorAmplitude(StructureFactorTables& t, const FormFactorTable& formFactors, int h,
                               int k, int l, float theta, float lambda) {
    if (std::abs(h) > t.h_max || std::abs(k) > t.k_max || std::abs(l) > t.l_max)
        return StructureFactor(t.atoms, formFactors, h, k, l, theta, lambda);

    const std::size_t slots = static_cast<std::size_t>(t.slots);
    if (!t.row_valid || t.row_h != h || t.row_k != k) {
        const float* xr = t.x_re.data() + (h + t.h_max) * slots;
        const float* xi = t.x_im.data() + (h + t.h_max) * slots;
        const float* yr = t.y_re.data() + (k + t.k_max) * slots;
        const float* yi = t.y_im.data() + (k + t.k_max) * slots;
        for (std::size_t i = 0; i < slots; ++i) {
            t.row_re[i] = xr[i] * yr[i] - xi[i] * yi[i];
            t.row_im[i] = xr[i] * yi[i] + xi[i] * yr[i];
        }
        t.row_h = h;
        t.row_k = k;
        t.row_valid = true;
    }

    float s2 = static_cast<float>(ScatteringSquare(theta, lambda));
    const float* zr = t.z_re.data() + (l + t.l_max) * slots;
    const float* zi = t.z_im.data() + (l + t.l_max) * slots;
    const float* rr = t.row_re.data();
    const float* ri = t.row_im.data();
    double a = 0.0, b = 0.0;
    for (std::size_t g = 0; g < t.element.size(); ++g) {
        Lane4 re0 = {0, 0, 0, 0}, im0 = re0, re1 = re0, im1 = re0;
        for (int i = t.group_start[g]; i < t.group_start[g + 1]; i += SlotBlock) {
            Lane4 pr = Load(rr + i), pi = Load(ri + i), qr = Load(zr + i), qi = Load(zi + i);
            re0 += pr * qr - pi * qi;
            im0 += pr * qi + pi * qr;
            pr = Load(rr + i + 4), pi = Load(ri + i + 4), qr = Load(zr + i + 4),
            qi = Load(zi + i + 4);
            re1 += pr * qr - pi * qi;
            im1 += pr * qi + pi * qr;
        }
        double f = std::fabs(ScatteringFactor(formFactors, t.element[g], s2));
        a += f * LaneSum(re0 + re1);
        b += f * LaneSum(im0 + im1);
    }
    return static_cast<float>(std::sqrt(a * a + b * b));
}

float StructureFactor(const AtomList& cellAtoms, const FormFactorTable& formFactors, int h, int k,
                      int l, float theta, float lambda) {
    float s2 = static_cast<float>(ScatteringSquare(theta, lambda));
    std::map<int, double> f;
    for (const AtomSite& atom : cellAtoms)
        if (!f.count(atom.atomic_number))
            f[atom.atomic_number] =
                std::fabs(ScatteringFactor(formFactors, atom.atomic_number, s2));
    double a = 0.0, b = 0.0;
    for (const AtomSite& atom : cellAtoms) {
        double phase = TwoPi * (h * static_cast<double>(atom.x) + k * static_cast<double>(atom.y) +
                                l * static_cast<double>(atom.z));
        a += f[atom.atomic_number] * std::cos(phase);
        b += f[atom.atomic_number] * std::sin(phase);
    }
    return static_cast<float>(std::sqrt(a * a + b * b));
}

} // namespace lambro
