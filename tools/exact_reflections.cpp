// lambro-exact-reflections: the reflections of a cell file in the exact intensity model,
// computed by the program's own code with the tables and the configuration of the working
// directory, printed one per line for tools that compare them with reference libraries
// (tools/check_exact_intensities.py):
//     R <line> <h> <k> <l> <d> <theta> <lambda> <|F|> <intensity>
// line is 0 (the method's wavelength), 1 (K-alpha-1) or 2 (K-alpha-2); theta in radians.
// For powder the powder lines follow:
//     L <line> <h> <k> <l> <d> <theta> <per cent of the strongest, unrounded>
//
// Usage (in a working directory with SYSTEM/lb.sgr, lb.fft, lb.ano, lambro.cfg and CELL/):
//     lambro-exact-reflections name.cel laue|powder|weissenberg|precession [split]
#include <cstdio>
#include <string>

#include "crystal/structure_error.h"
#include "crystal/structure_loader.h"
#include "diffraction/configuration.h"
#include "diffraction/exact_reflections.h"
#include "patterns/exact_powder_lines.h"

int main(int argc, char** argv) {
    using namespace lambro;
    if (argc < 3) {
        std::fprintf(stderr, "usage: lambro-exact-reflections name.cel method [split]\n");
        return 2;
    }
    const std::string name = argv[1], methodName = argv[2];
    const bool split = argc > 3 && std::string(argv[3]) == "split";
    int method = 0;
    if (methodName == "laue") method = 1;
    if (methodName == "powder") method = 2;
    if (methodName == "weissenberg") method = 3;
    if (methodName == "precession") method = 5;
    if (method == 0) {
        std::fprintf(stderr, "unknown method %s\n", methodName.c_str());
        return 2;
    }
    Configuration config;
    Outcome read = ReadConfiguration(config);
    if (!read.ok()) {
        std::fprintf(stderr, "%s\n", read.failure.c_str());
        return 1;
    }
    try {
        const LoadedStructure s = LoadStructure("CELL\\" + name);
        DispersionTable dispersion;
        Outcome prepared = PrepareExactModel(s.cell_file_name, s.asymmetric_atoms, dispersion);
        if (!prepared.ok()) {
            std::fprintf(stderr, "%s\n", prepared.failure.c_str());
            return 1;
        }
        const CrystalView view{s.structure, s.cell_atoms, s.space_group, s.form_factors};
        const ReflectionList list = ComputeExactReflections(
            view, method, config.settings, config.radiation, config.wavelength, dispersion, split);
        for (const Reflection& r : list)
            std::printf("R %d %d %d %d %.9g %.9g %.9g %.9g %.9g\n", r.line, r.h, r.k, r.l, r.d,
                        r.theta, r.lambda, r.f, r.intensity);
        if (method == 2)
            for (const Spot& p : ComputeExactPowderLines(list, config.settings, true).lines.spots)
                std::printf("L %d %d %d %d %.9g %.9g %.9g\n", p.line, p.h, p.k, p.l, p.d, p.theta,
                            p.percent);
    } catch (const StructureError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
