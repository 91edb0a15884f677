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
