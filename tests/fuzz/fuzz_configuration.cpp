// Fuzzing the configuration reader: any bytes as system\lambro.cfg. Reading either gives
// settings and wavelengths that are numbers, which the save format writes and reads back
// unchanged, or fails with a message naming the line.
#include "diffraction/configuration.h"
#include "fuzz/fuzz_input.h"

#include <cmath>

using namespace lambro;
using lambro::fuzz::Require;

namespace {

bool SameSettings(const ExperimentSettings& a, const ExperimentSettings& b) {
    return a.h_max == b.h_max && a.k_max == b.k_max && a.l_max == b.l_max && a.f_min == b.f_min &&
           a.tt_min == b.tt_min && a.tt_max == b.tt_max && a.d_min == b.d_min &&
           a.d_max == b.d_max && a.theta_or_d == b.theta_or_d && a.voltage == b.voltage &&
           a.laue_fsd == b.laue_fsd && a.debye_fsd == b.debye_fsd && a.osc_fsd == b.osc_fsd &&
           a.weiss_fsd == b.weiss_fsd && a.prec_fsd == b.prec_fsd &&
           a.laue_orient_s == b.laue_orient_s && a.osc_orient_s == b.osc_orient_s &&
           a.weiss_orient_s == b.weiss_orient_s && a.prec_orient_s == b.prec_orient_s &&
           a.osc_angle == b.osc_angle && a.prec_angle == b.prec_angle &&
           a.weiss_ord == b.weiss_ord && a.prec_ord == b.prec_ord &&
           a.with_intensity == b.with_intensity && a.Ka_split == b.Ka_split && a.anode == b.anode &&
           a.centimeter == b.centimeter;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = lambro::fuzz::LinesOf(data, size);
    Configuration config;
    if (Outcome read = ParseConfiguration(lines, config); !read.ok()) {
        Require(read.failure.rfind("LAMBRO.CFG line ", 0) == 0, "the message names the line");
        return 0;
    }
    const ExperimentSettings& s = config.settings;
    for (float v : {s.f_min, s.tt_min, s.tt_max, s.d_min, s.d_max, s.debye_fsd, s.osc_fsd,
                    s.weiss_fsd, s.user_ka1, s.user_ka2, s.user_ratio, s.centimeter})
        Require(std::isfinite(v), "finite settings");
    for (int m = 2; m <= 5; ++m) {
        const float w = config.wavelength[static_cast<std::size_t>(m)];
        Require(std::isfinite(w) && w > 0, "a wavelength above 0 for every method");
        Require(RadiationEntryOf(s.anode[static_cast<std::size_t>(m)]) != 0, "a known anode");
    }
    Require(s.voltage >= 1, "a voltage above 0");
    Require(s.laue_orient_s.size() <= 10 && s.prec_orient_s.size() <= 10, "short orientations");
    // What SaveConfiguration writes reads back to the same settings.
    Configuration back;
    Outcome again = ParseConfiguration(SavedConfigurationLines(s), back);
    Require(again.ok(), "the saved file is readable");
    Require(SameSettings(back.settings, s), "the saved file reads back unchanged");
    return 0;
}
