// The inner sums of the structure factors, several reflections of one index row per pass,
// in one version per vector width (16, 8 and 4 floats) chosen at run time for the machine.
// Every version adds the same products in the same order, so all give the same bits.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace lambro {

// Atom slots come in blocks of this many (one group of atoms of an element fills whole
// blocks); each slot of a block is summed on its own lane.
constexpr int SlotBlock = 8;

// The phase factors one row of reflections (fixed h and k, several l) is summed over.
struct RowSumInput {
    const float* row_re = nullptr; // exp(2 pi i (hx + ky)) of every slot
    const float* row_im = nullptr;
    const float* z_re = nullptr; // exp(2 pi i l z): [(block * l_count + l index) * 8 + lane]
    const float* z_im = nullptr;
    int l_count = 0;                  // l indices per block: 2 l_max + 1
    const int* group_start = nullptr; // first slot of each element group, then all slots
    int groups = 0;
};

// For each of count reflections (l index lIndex[r], scattering factor of group g
// factors[r * groups + g]) the real and imaginary sums over the atoms: for each group the
// products of each slot lane are added block after block, the eight lanes are added as
// ((s0 + s4) + (s1 + s5)) + ((s2 + s6) + (s3 + s7)), and the groups' sums times their
// factors are added in double precision in group order.
using RowSumKernel = void (*)(const RowSumInput& in, const int* lIndex, int count,
                              const double* factors, double* re, double* im);

// The same sums for units of four reflections l, l + 1, -l, -l - 1 (lIndex[u] is the index
// of l of unit u): the l table holds the exact conjugate for -l, so every product of -l is a
// product of l or its negative, and one pass over the phase factors of l and l + 1 gives all
// four with the bits of RowSumKernel. factors, re and im hold four entries per unit in that
// order. Null in versions that do not have it.
using MirroredRowSumKernel = void (*)(const RowSumInput& in, const int* lIndex, int units,
                                      const double* factors, double* re, double* im);

struct RowSumVersion {
    std::string name; // "avx512", "avx2", "sse2"
    RowSumKernel kernel;
    MirroredRowSumKernel mirrored = nullptr;
};

// The versions this machine can run, widest first.
std::vector<RowSumVersion> RowSumVersions();
// The widest version this machine runs (chosen once).
RowSumKernel BestRowSumKernel();
// Its mirrored sums, or null.
MirroredRowSumKernel BestMirroredRowSumKernel();

} // namespace lambro
