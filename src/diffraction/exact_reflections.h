// The reflections of the exact intensity model: |F| with every atom's temperature factor
// and f' + i f'' at the reflection's own wavelength, the Lorentz-polarisation factor at its
// own Bragg angle, and for powder with the K-alpha split a K-alpha-1 and a K-alpha-2
// reflection per triple.
#pragma once

#include <string>

#include "base/outcome.h"
#include "crystal/anomalous_dispersion.h"
#include "diffraction/intensity_model.h"
#include "diffraction/radiation.h"
#include "diffraction/reflections.h"

namespace lambro {

// What the exact model reads for a structure: the f' f'' of its elements from
// system\lb.ano into dispersion, after checking the atoms' B (0 to 100 Angstrom^2). Fails
// with the message of CheckTemperatureFactors, ReadDispersionTableFile or ReadDispersion.
Outcome PrepareExactModel(const std::string& cellFileName, const AtomList& asymmetricAtoms,
                          DispersionTable& dispersion);

// The wavelengths of the powder lines: the mean wavelength of the method alone, or with
// the split K-alpha-1 (weight 1) and K-alpha-2 (weight: the radiation table's column
// I1/I2, which holds K-alpha-2 over K-alpha-1, about 0.5).
struct PowderWavelength {
    float lambda = 0;
    float weight = 1;
    int line = MeanLine;
};
std::vector<PowderWavelength> PowderWavelengths(const ExperimentSettings& settings,
                                                const RadiationTable& radiation,
                                                const MethodWavelengths& wavelength, bool kaSplit);

// ComputeExactReflections: the list of ComputeReflections (same triples, same order, the
// powder window and f_min, the layer of Weissenberg and precession), each reflection with
// d (in double precision with the exact degree), lambda, theta, |F| and intensity =
// |F|^2 * LP(theta) * weight of the exact model:
//   - powder: at the mean wavelength, or with kaSplit at K-alpha-1 and then K-alpha-2
//     (each triple listed once per line that diffracts and lies in the window);
//   - Laue: at the wavelength 2 d sin theta of the spot the reflection makes with the
//     crystal oriented along laue_orient_s (theta = pi/2 - the angle of the plane normal
//     with the beam, as the Laue photograph takes it); a spot whose wavelength lies outside
//     12.398 / voltage .. the longest cell edge, or that faces away, gets intensity 0;
//   - Weissenberg and precession: at the method's wavelength.
// The per cent are rounded for what is printed (rel_intensity); intensity stays unrounded.
ReflectionList ComputeExactReflections(const CrystalView& crystal, int method,
                                       const ExperimentSettings& settings,
                                       const RadiationTable& radiation,
                                       const MethodWavelengths& wavelength,
                                       const DispersionTable& dispersion, bool kaSplit,
                                       const ReflectionProgress& progress = {});

// What the computations take of the model, and the data the exact model needs.
struct IntensityInputs {
    IntensitySettings settings;                  // Classic: nothing else is read
    const RadiationTable* radiation = nullptr;   // exact model: K-alpha lines and ratio
    const DispersionTable* dispersion = nullptr; // exact model: from PrepareExactModel
};

// The reflections of the model: ComputeReflections for the classic model (byte for byte
// as always), ComputeExactReflections for the exact one (with an empty table and the
// radiation of the default configuration where the inputs have none).
ReflectionList ComputeModelReflections(const CrystalView& crystal, int method,
                                       const ExperimentSettings& settings,
                                       const MethodWavelengths& wavelength,
                                       const IntensityInputs& intensities,
                                       const ReflectionProgress& progress = {});

} // namespace lambro
