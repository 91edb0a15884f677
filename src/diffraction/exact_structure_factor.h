// Structure factors of the exact intensity model: every atom scatters with
// (f0 + f' + i f'') exp(-B s^2), f0 of its element at s = sin theta / lambda, f' and f'' of
// its element at the wavelength, B its own; F is the sum over the atoms of the unit cell
// with the phase exp(2 pi i (hx + ky + lz)).
#pragma once

#include <complex>
#include <vector>

#include "crystal/anomalous_dispersion.h"
#include "crystal/form_factors.h"
#include "crystal/structure_record.h"

namespace lambro {

// The atoms of a unit cell prepared for index limits: grouped by element and B (atoms of
// one group scatter alike), and the phase factors exp(2 pi i m t) of every atom for each
// coordinate t and m = -limit..limit, in double precision.
struct ExactStructureFactorTables {
    int h_max = 0, k_max = 0, l_max = 0;
    int atom_count = 0;
    std::vector<int> element;     // atomic number of each group
    std::vector<float> b_factor;  // B of each group, Angstrom^2
    std::vector<int> group_start; // first atom of each group; one more entry: atom_count
    std::vector<std::complex<double>> x, y, z; // [(m + limit) * atom_count + atom]
    std::vector<double> position;              // x, y, z of every atom, in group order
    // exp(2 pi i (hx + ky)) of the row last asked for, kept while l runs.
    int row_h = 0, row_k = 0;
    bool row_valid = false;
    std::vector<std::complex<double>> row;
};

// Prepares the atoms for reflections with |h| <= hMax, |k| <= kMax, |l| <= lMax.
ExactStructureFactorTables PrepareExactStructureFactors(const AtomList& cellAtoms, int hMax,
                                                        int kMax, int lMax);

// The scattering factor (f0 + f' + i f'') exp(-B s2) of every group of the tables at
// s2 = (sin theta / lambda)^2 (1/Angstrom^2) and the wavelength lambda.
std::vector<std::complex<double>> ExactGroupFactors(const ExactStructureFactorTables& tables,
                                                    const FormFactorTable& formFactors,
                                                    const DispersionTable& dispersion, double s2,
                                                    float lambda);

// F of (h, k, l) with the group factors of ExactGroupFactors. Indices beyond the prepared
// limits are summed directly.
std::complex<double> ExactStructureFactor(ExactStructureFactorTables& tables, int h, int k, int l,
                                          const std::vector<std::complex<double>>& groupFactors);

// F of one reflection summed directly over the atoms with sines and cosines (the reference
// of the tables).
std::complex<double> ExactStructureFactorDirect(const AtomList& cellAtoms,
                                                const FormFactorTable& formFactors,
                                                const DispersionTable& dispersion, int h, int k,
                                                int l, double s2, float lambda);

} // namespace lambro
