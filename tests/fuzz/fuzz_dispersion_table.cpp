// Fuzzing the readers of the exact intensity model: the first line of the input lists
// atomic numbers, the rest is the f' f'' table (read for them) and, at the same time, the
// model file. The table gives each element points whose wavelengths increase and whose
// interpolation is a number at any wavelength, or refuses the table with a message; the model
// file gives one of the two models, or refuses with a message and leaves the model as it was.
#include "base/number_reading.h"
#include "crystal/anomalous_dispersion.h"
#include "diffraction/intensity_model.h"
#include "fuzz/fuzz_input.h"

#include <cmath>

using namespace lambro;
using lambro::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines = lambro::fuzz::LinesOf(data, size);
    if (lines.empty()) return 0;
    AtomList atoms;
    for (std::string_view word : SplitWords(lines.front())) {
        AtomSite atom;
        atom.atomic_number = static_cast<int>(WholeNumberOf(word).value_or(1));
        atoms.push_back(atom);
        if (atoms.size() == 8) break;
    }
    lines.erase(lines.begin());
    DispersionTable table;
    Outcome read = ReadDispersion(lines, atoms, table);
    if (!read.ok()) {
        Require(!read.failure.empty(), "a refusal has a message");
    } else {
        for (const AtomSite& atom : atoms) {
            Require(atom.atomic_number >= 1 && atom.atomic_number <= MaxAtomicNumber, "Z 1-106");
            const DispersionPoints& p = table.element[static_cast<std::size_t>(atom.atomic_number)];
            Require(!p.wavelength.empty(), "every element read has points");
            for (std::size_t i = 1; i < p.wavelength.size(); ++i)
                Require(p.wavelength[i] > p.wavelength[i - 1], "wavelengths increase");
            for (float lambda :
                 {0.0f, 0.5f, 1.5406f, 3.0f, p.wavelength.front(), p.wavelength.back(), 1e30f}) {
                DispersionTerms t = DispersionAt(table, atom.atomic_number, lambda);
                Require(std::isfinite(t.fp) && std::isfinite(t.fdp), "finite f' f''");
            }
        }
    }
    IntensityModel model = IntensityModel::Exact;
    Outcome parsed = ParseIntensityModel(lines, model);
    Require(parsed.ok() || model == IntensityModel::Exact, "a refusal leaves the model");
    Require(parsed.ok() || !parsed.failure.empty(), "a refusal has a message");
    return 0;
}
