// Crystals for the tests of the computations: a bare lattice, and a whole structure loaded
// from the text of a cell file with the shipped tables, handed out as the computations take
// it (a CrystalView, the reflections of a method).
#pragma once

#include "crystal/structure_loader.h"
#include "crystal/structure_record.h"
#include "diffraction/configuration.h"
#include "diffraction/diffraction_method.h"
#include "diffraction/reflections.h"

#include <string>

namespace lambro::testing {

// Element 6 with one Gaussian, element 8 with two, so that f depends on sin(theta)/lambda.
inline FormFactorTable GaussianFactors() {
    FormFactorTable t;
    t.element[6].fa = {3.0f, 2.0f, 0, 0};
    t.element[6].fb = {10.0f, 1.0f, 0, 0};
    t.element[6].fc = 0.5f;
    t.element[8].fa = {4.0f, 3.0f, 0.5f, 0};
    t.element[8].fb = {12.0f, 3.0f, 0.2f, 0};
    t.element[8].fc = 0.3f;
    return t;
}

// A structure record holding only the lattice constants (Å and degrees).
inline CrystalStructure Cell(float a, float b, float c, float alpha, float beta, float gamma) {
    CrystalStructure s;
    s.a = a;
    s.b = b;
    s.c = c;
    s.alpha = alpha;
    s.beta = beta;
    s.gamma = gamma;
    return s;
}

// The structure of a cell file's text, loaded as the program loads CELL\<name> (space group,
// unit cell, form factors, mass) with the shipped tables, in a working directory of its
// own that is gone afterwards. A broken text throws the loader's StructureError.
LoadedStructure LoadCellText(const std::string& cellText, const std::string& name = "test.cel");

// What ComputeReflections reads of a loaded structure.
inline CrystalView ViewOf(const LoadedStructure& loaded) {
    return {loaded.structure, loaded.cell_atoms, loaded.space_group, loaded.form_factors};
}

// The reflections of the method with the given settings (the defaults when none are given)
// and the wavelengths of the default configuration.
ReflectionList ReflectionsOf(const LoadedStructure& loaded, DiffractionMethod method,
                             const ExperimentSettings& settings = DefaultExperimentSettings());

} // namespace lambro::testing
