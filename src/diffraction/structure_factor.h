// Structure-factor amplitudes |F| of the atoms of the unit cell, and the phase tables that
// make them fast: exp(2 pi i (hx + ky + lz)) is built from per-atom factors
// exp(2 pi i h x), exp(2 pi i k y), exp(2 pi i l z), each made by recurrence over the
// index, so that no sine or cosine is evaluated per atom and reflection.
#pragma once

#include "crystal/form_factors.h"
#include "crystal/structure_record.h"

#include <cstdint>
#include <vector>

namespace lambro {

// The atoms of one unit cell prepared for index limits: grouped by element (each group
// padded with empty slots to whole blocks of SlotBlock slots), and the phase factor tables
// of every slot for -limit..limit of each index. The l table keeps the factors of one block
// for all l together, so that the l of one row of reflections lie side by side.
struct StructureFactorTables {
    int h_max = 0, k_max = 0, l_max = 0;
    int slots = 0;                 // atom slots, padding included
    std::vector<int> element;      // atomic number of each group
    std::vector<int> group_start;  // first slot of each group; one more entry: slots
    std::vector<float> x_re, x_im; // exp(2 pi i h x): [(h + h_max) * slots + slot]
    std::vector<float> y_re, y_im; // exp(2 pi i k y)
    std::vector<float> z_re, z_im; // exp(2 pi i l z): [((slot / 8) * (2 l_max + 1) +
                                   //   l + l_max) * 8 + slot % 8]
    AtomList atoms;                // the atoms, for indices beyond the limits
    // exp(2 pi i (hx + ky)) of the row last asked for, kept while l runs.
    int row_h = 0, row_k = 0;
    bool row_valid = false;
    std::vector<float> row_re, row_im;
    // Work of RowStructureFactors: the place of each l in the list asked for (-1: not
    // asked), and the reflections of one call in the order they are summed.
    std::vector<int> l_place;
    std::vector<int> work_place, work_l;
    std::vector<double> work_factors, work_re, work_im;
};

// Prepares the atoms of the unit cell for reflections with |h| <= hMax, |k| <= kMax,
// |l| <= lMax (negative limits count as 0).
StructureFactorTables PrepareStructureFactors(const AtomList& cellAtoms, int hMax, int kMax,
                                              int lMax);

// |F| = |sum over the atoms of |f(Z, s2)| exp(2 pi i (hx + ky + lz))| with
// s2 = (sin theta / lambda)^2; no temperature factor, no anomalous terms. Indices beyond
// the prepared limits are summed directly (slower, same result).
float StructureFactorAmplitude(StructureFactorTables& tables, const FormFactorTable& formFactors,
                               int h, int k, int l, float theta, float lambda);

// The scattering factor |f| of each element group of the tables at the Bragg angle theta:
// factors[g] for tables.element[g], at s2 = (sin theta / lambda)^2.
void GroupScatteringFactors(const StructureFactorTables& tables, const FormFactorTable& formFactors,
                            float theta, float lambda, double* factors);

// |F| of count reflections of the row (h, k) at once: l[r] is the third index of
// reflection r (all indices within the prepared limits) and factors[r * groups + g] the
// scattering factor |f| of the element of group g at its spacing (groups is
// tables.element.size()). The same |F| as StructureFactorAmplitude gives each of them.
void RowStructureFactors(StructureFactorTables& tables, int h, int k, const int* l, int count,
                         const double* factors, float* amplitudes);

// |F| of one reflection, summed directly over the atoms (the reference of the tables).
float StructureFactor(const AtomList& cellAtoms, const FormFactorTable& formFactors, int h, int k,
                      int l, float theta, float lambda);

} // namespace lambro
