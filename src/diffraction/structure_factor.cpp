/*
 * Computes structure-factor amplitudes |F| from phase tables built once for the atoms of a cell,
 * grouped by element. PrepareStructureFactors lays out the tables. PrepareRow caches the product
 * of the h and k factors for one (h, k). RowStructureFactors orders the requested l values and
 * passes them to the kernels chosen for the machine, which multiply in the l factors and weight
 * each group by its scattering factor. StructureFactorAmplitude wraps a single reflection and
 * falls back to the direct sum in StructureFactor beyond the prepared limits. The row cache and
 * the work vectors live in the tables, so every call through one StructureFactorTables changes its
 * state.
 */
#include "diffraction/structure_factor.h"

#include "diffraction/structure_factor_kernels.h"
#include "platform/memory_pages.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace lambro {

namespace {

constexpr double TwoPi = 6.283185307179586;

// exp(2 pi i m t) for m = -limit..limit into re/im at [(m + limit) * stride + offset], by
// recurrence in double precision; negative m are the conjugates of positive m.
void FillPhaseTable(std::vector<float>& re, std::vector<float>& im, int limit, std::size_t stride,
                    std::size_t offset, double t) {
    // Each step multiplies by exp(2 pi i t). For example, t = 0.25 gives a step of (0, 1), so m =
    // 1 yields (0, 1) and m = 2 yields (-1, 0); the values are rounded to float only when stored.
    double stepRe = std::cos(TwoPi * t), stepIm = std::sin(TwoPi * t);
    double curRe = 1.0, curIm = 0.0;
    auto put = [&](int m, double r, double i) {
        std::size_t at = static_cast<std::size_t>(m + limit) * stride + offset;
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
        // For real t, exp(-2 pi i m t) is the conjugate of exp(2 pi i m t), so one product fills
        // both entries.
        put(-m, r, -i);
    }
}

// For example, theta = pi/6 and lambda = 0.5 give s = 1 and s2 = 1.
double ScatteringSquare(float theta, float lambda) {
    double s = std::sin(static_cast<double>(theta)) / lambda;
    return s * s;
}

} // namespace

StructureFactorTables PrepareStructureFactors(const AtomList& cellAtoms, int hMax, int kMax,
                                              int lMax) {
    StructureFactorTables t;
    // Clamping to zero keeps at least the row for index 0 in every table.
    t.h_max = std::max(hMax, 0);
    t.k_max = std::max(kMax, 0);
    t.l_max = std::max(lMax, 0);
    t.atoms = cellAtoms;

    // Group the atoms by element (in order of atomic number); pad every group.
    std::map<int, std::vector<const AtomSite*>> groups;
    // std::map keeps the groups ordered by atomic number; the pointers are used only while
    // cellAtoms is alive in this call.
    for (const AtomSite& atom : cellAtoms) groups[atom.atomic_number].push_back(&atom);
    int slots = 0;
    for (const auto& [z, members] : groups) {
        t.element.push_back(z);
        t.group_start.push_back(slots);
        int n = static_cast<int>(members.size());
        // A group of n atoms takes whole blocks; with a SlotBlock of 8, 9 atoms take 16 slots.
        slots += (n + SlotBlock - 1) / SlotBlock * SlotBlock;
    }
    // This sentinel lets group g span group_start[g] up to group_start[g + 1].
    t.group_start.push_back(slots);
    t.slots = slots;

    auto zeros = [slots](std::vector<float>& table, int limit) {
        std::size_t size = static_cast<std::size_t>(2 * limit + 1) * slots;
        table.reserve(size);
        PrepareMemoryPages(table.data(), size * sizeof(float));
        // Padding slots keep zero phase factors, so they add nothing to any sum.
        table.assign(size, 0.0f);
    };
    zeros(t.x_re, t.h_max);
    zeros(t.x_im, t.h_max);
    zeros(t.y_re, t.k_max);
    zeros(t.y_im, t.k_max);
    zeros(t.z_re, t.l_max);
    zeros(t.z_im, t.l_max);
    std::size_t g = 0;
    for (const auto& [z, members] : groups) {
        int slot = t.group_start[g++];
        for (const AtomSite* atom : members) {
            const std::size_t block = static_cast<std::size_t>(slot / SlotBlock);
            const std::size_t lane = static_cast<std::size_t>(slot % SlotBlock);
            FillPhaseTable(t.x_re, t.x_im, t.h_max, slots, slot, atom->x);
            FillPhaseTable(t.y_re, t.y_im, t.k_max, slots, slot, atom->y);
            // Slot 11 with a SlotBlock of 8 and l_max 2 has block 1 and lane 3, so its offset is 1
            // * 5 * 8 + 3 = 43; l = -2 sits at 43 and l = 0 at 59.
            FillPhaseTable(t.z_re, t.z_im, t.l_max, SlotBlock,
                           block * (2 * t.l_max + 1) * SlotBlock + lane, atom->z);
            ++slot;
        }
    }
    t.row_re.assign(slots, 0.0f);
    t.row_im.assign(slots, 0.0f);
    return t;
}

namespace {

// Four floats handled as one (SSE on x86-64, NEON on ARM, plain code elsewhere).
using Lane4 = float __attribute__((vector_size(16)));

inline Lane4 Load4(const float* p) {
    Lane4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// exp(2 pi i (hx + ky)) of every slot for the row (h, k), kept while l runs.
void PrepareRow(StructureFactorTables& t, int h, int k) {
    // A repeated (h, k) reuses the row kept from the previous call.
    if (t.row_valid && t.row_h == h && t.row_k == k) return;
    const std::size_t slots = static_cast<std::size_t>(t.slots);
    const float* __restrict xr = t.x_re.data() + (h + t.h_max) * slots;
    const float* __restrict xi = t.x_im.data() + (h + t.h_max) * slots;
    const float* __restrict yr = t.y_re.data() + (k + t.k_max) * slots;
    const float* __restrict yi = t.y_im.data() + (k + t.k_max) * slots;
    float* __restrict re = t.row_re.data();
    float* __restrict im = t.row_im.data();
    // Four slots at a time (the slots come in whole blocks of eight).
    for (std::size_t i = 0; i < slots; i += 4) {
        Lane4 ar = Load4(xr + i), ai = Load4(xi + i), br = Load4(yr + i), bi = Load4(yi + i);
        // A complex product adds the exponents, giving exp(2 pi i (hx + ky)).
        Lane4 pr = ar * br - ai * bi, pi = ar * bi + ai * br;
        std::memcpy(re + i, &pr, sizeof pr);
        std::memcpy(im + i, &pi, sizeof pi);
    }
    t.row_h = h;
    t.row_k = k;
    t.row_valid = true;
}

} // namespace

void GroupScatteringFactors(const StructureFactorTables& t, const FormFactorTable& formFactors,
                            float theta, float lambda, double* factors) {
    // s2 is rounded to float before ScatteringFactor, and only the magnitude of the factor is
    // kept.
    float s2 = static_cast<float>(ScatteringSquare(theta, lambda));
    for (std::size_t g = 0; g < t.element.size(); ++g)
        factors[g] = std::fabs(ScatteringFactor(formFactors, t.element[g], s2));
}

void RowStructureFactors(StructureFactorTables& t, int h, int k, const int* l, int count,
                         const double* factors, float* amplitudes) {
    // An empty request leaves the amplitudes and the row cache untouched.
    if (count <= 0) return;
    PrepareRow(t, h, k);
    RowSumInput in;
    in.row_re = t.row_re.data();
    in.row_im = t.row_im.data();
    in.z_re = t.z_re.data();
    in.z_im = t.z_im.data();
    in.l_count = 2 * t.l_max + 1;
    in.group_start = t.group_start.data();
    in.groups = static_cast<int>(t.element.size());
    const std::size_t groups = t.element.size();

    // The reflections in the order they are summed: first the units l, l + 1, -l, -l - 1
    // when the machine's version sums them together, then all others.
    t.work_place.clear();
    t.work_l.clear();
    int units = 0;
    const MirroredRowSumKernel mirrored = BestMirroredRowSumKernel();
    // A unit needs four reflections, and only versions that provide a mirrored kernel return one
    // here.
    if (mirrored && count >= 4) {
        // Only new entries are filled with -1; the reset after use keeps every entry at -1 between
        // calls.
        t.l_place.resize(static_cast<std::size_t>(in.l_count), -1);
        int* place = t.l_place.data() + t.l_max; // by l
        for (int r = 0; r < count; ++r) place[l[r]] = r;
        // For a request of l = -3..3 with l_max 3, m = 1 forms the unit 1, 2, -1, -2, and the
        // extra ++m skips m = 2; then 0, 3 and -3 are summed alone.
        for (int m = 1; m < t.l_max; ++m) {
            int quad[4] = {place[m], place[m + 1], place[-m], place[-m - 1]};
            if (quad[0] < 0 || quad[1] < 0 || quad[2] < 0 || quad[3] < 0) continue;
            // A unit stores only the index of l; the kernel loads l and l + 1 together and derives
            // -l and -l - 1 from them.
            t.work_l.push_back(m + t.l_max);
            t.work_place.insert(t.work_place.end(), quad, quad + 4);
            for (int q : quad) place[l[q]] = -2; // summed in a unit
            ++units;
            ++m;
        }
        for (int r = 0; r < count; ++r)
            if (place[l[r]] != -2) {
                t.work_l.push_back(l[r] + t.l_max);
                t.work_place.push_back(r);
            }
        // Every entry used here is restored to -1, including the -2 marks.
        for (int r = 0; r < count; ++r) place[l[r]] = -1;
    } else {
        for (int r = 0; r < count; ++r) {
            t.work_l.push_back(l[r] + t.l_max);
            t.work_place.push_back(r);
        }
    }
    const std::size_t n = t.work_place.size();
    // The factors are reordered to match the work order, because the kernels read factors[i *
    // groups + g] by position.
    t.work_factors.resize(n * groups);
    for (std::size_t i = 0; i < n; ++i)
        std::copy_n(factors + static_cast<std::size_t>(t.work_place[i]) * groups, groups,
                    t.work_factors.data() + i * groups);
    t.work_re.resize(n);
    t.work_im.resize(n);
    if (units > 0)
        mirrored(in, t.work_l.data(), units, t.work_factors.data(), t.work_re.data(),
                 t.work_im.data());
    const std::size_t first = 4 * static_cast<std::size_t>(units);
    // Each unit holds one work_l entry but four results, so work_l advances by units while the
    // other arrays advance by 4 * units.
    BestRowSumKernel()(in, t.work_l.data() + units, static_cast<int>(n - first),
                       t.work_factors.data() + first * groups, t.work_re.data() + first,
                       t.work_im.data() + first);
    // Each magnitude is written back to the position its reflection had in the request.
    for (std::size_t i = 0; i < n; ++i)
        amplitudes[t.work_place[i]] = static_cast<float>(
            std::sqrt(t.work_re[i] * t.work_re[i] + t.work_im[i] * t.work_im[i]));
}

float StructureFactorAmplitude(StructureFactorTables& t, const FormFactorTable& formFactors, int h,
                               int k, int l, float theta, float lambda) {
    // Indices beyond the tables are summed directly over the atoms.
    if (std::abs(h) > t.h_max || std::abs(k) > t.k_max || std::abs(l) > t.l_max)
        return StructureFactor(t.atoms, formFactors, h, k, l, theta, lambda);
    std::vector<double> factors(t.element.size());
    GroupScatteringFactors(t, formFactors, theta, lambda, factors.data());
    float amplitude = 0;
    // With a count of 1 no unit can form, so the general kernel sums this reflection.
    RowStructureFactors(t, h, k, &l, 1, factors.data(), &amplitude);
    return amplitude;
}

float StructureFactor(const AtomList& cellAtoms, const FormFactorTable& formFactors, int h, int k,
                      int l, float theta, float lambda) {
    float s2 = static_cast<float>(ScatteringSquare(theta, lambda));
    // Each element's |f| is computed once, however many atoms share it.
    std::map<int, double> f;
    for (const AtomSite& atom : cellAtoms)
        if (!f.count(atom.atomic_number))
            f[atom.atomic_number] =
                std::fabs(ScatteringFactor(formFactors, atom.atomic_number, s2));
    double a = 0.0, b = 0.0;
    for (const AtomSite& atom : cellAtoms) {
        // The phase is computed in double precision, with no recurrence.
        double phase = TwoPi * (h * static_cast<double>(atom.x) + k * static_cast<double>(atom.y) +
                                l * static_cast<double>(atom.z));
        a += f[atom.atomic_number] * std::cos(phase);
        b += f[atom.atomic_number] * std::sin(phase);
    }
    return static_cast<float>(std::sqrt(a * a + b * b));
}

} // namespace lambro
