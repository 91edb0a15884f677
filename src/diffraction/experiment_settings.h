// Everything the user sets about the simulated experiment: index limits, selection
// thresholds, tube voltage, camera distances, crystal orientations, layer orders and the
// anode of each method. The fields keep the names of the configuration file.
#pragma once

#include "diffraction/vector_maths.h"

#include <array>
#include <string>

namespace lambro {

struct ExperimentSettings {
    int h_max = 5, k_max = 5, l_max = 5; // largest |h|, |k|, |l| enumerated
    float f_min = 0.5f;                  // smallest |F| listed for powder; Laue drawing
    float tt_min = 0, tt_max = 180;      // 2-theta window, degrees
    float d_min = 0, d_max = 20;         // d window, Angstrom
    int theta_or_d = 0;                  // 0: 2-theta window applies, 1: d window
    int voltage = 30;                    // tube voltage, kV
    int laue_fsd = 30;                   // Laue film distance, mm
    float debye_fsd = 57.3f;             // Debye-Scherrer camera diameter, mm
    float osc_fsd = 57.3f;               // rotation camera, mm (kept, not used)
    float weiss_fsd = 60;                // Weissenberg camera diameter, mm
    int prec_fsd = 30;                   // precession film distance, mm
    std::string laue_orient_s = "1 0 0"; // orientation texts, at most 10 characters:
                                         // "u v w", "[u v w]" or "(h k l)"
    std::string osc_orient_s = "1 0 0";
    std::string weiss_orient_s = "1 0 0";
    std::string prec_orient_s = "1 0 0";
    // The crystal turned after its orientation (the simulation screen's turning keys,
    // lambro-batch --turn), per photograph; the identity when not turned. Never written to
    // the configuration file.
    Matrix3 laue_turn = IdentityMatrix();
    Matrix3 weiss_turn = IdentityMatrix();
    Matrix3 prec_turn = IdentityMatrix();
    int osc_angle = 180;        // kept, not used
    int prec_angle = 30;        // kept, not used
    int weiss_ord = 0;          // Weissenberg layer order
    int prec_ord = 0;           // precession layer order
    bool with_intensity = true; // draw reflections with their intensities
    bool Ka_split = false;      // kept, not used
    // Anode name of methods 2 to 5 (powder, Weissenberg, rotation, precession), indexed
    // by the method code; entries 0 and 1 are unused. A RadiationTable name or "User".
    std::array<std::string, 6> anode{"", "", "Cu", "Cu", "Cu", "Cu"};
    float user_ka1 = 0, user_ka2 = 0, user_ratio = 0; // the "User" radiation
    float centimeter = 33.333333f;                    // scale of the drawn films
    bool operator==(const ExperimentSettings&) const = default;
};

// The settings of the default configuration file.
inline ExperimentSettings DefaultExperimentSettings() { return ExperimentSettings{}; }

} // namespace lambro
