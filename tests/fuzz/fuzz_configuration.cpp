// Fuzzing the configuration reader: any bytes as system\lambro.cfg. Reading either gives
// settings and wavelengths that are numbers, which the save format writes and reads back
// unchanged, or fails with a message naming the line. A configuration that reads is then
// taken over by the program and every view of NaCl drawn from it as lambro-batch draws it
// (Laue transmission and back reflection, film, diffractogram with its page and exports,
// Weissenberg in both modes, precession), so that camera sizes, film distances, the screen
// scale and the wavelengths the reader lets through never reach undefined behaviour in the
// drawing code (the sanitizer build checks reals converted to pixels).
#include "diffraction/configuration.h"
#include "fuzz/fuzz_input.h"
#include "patterns/profile_buffer.h"
#include "shell/batch_pattern_run.h"
#include "state/current_pattern.h"
#include "state/current_structure.h"
#include "state/program_state.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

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

// A working directory of its own with the tables and NaCl's cell file, made once; the
// structure is loaded once and stays, as in the program.
std::filesystem::path Workdir;

void RemoveWorkdir() {
    std::error_code ignored;
    std::filesystem::remove_all(Workdir, ignored);
}

void PrepareWorkdir() {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/lambro-fuzz-config-XXXXXX";
    const char* made = mkdtemp(pattern);
    Require(made != nullptr, "a working directory");
    const fs::path dir = made;
    Workdir = dir;
    std::atexit(RemoveWorkdir);
    for (const char* sub : {"CELL", "SYSTEM", "REPORT", "PS", "ASCII", "PPF", "DIFF"})
        fs::create_directory(dir / sub);
    const fs::path data = fs::path(LAMBRO_SOURCE_DIR) / "data";
    for (const char* table : {"lb.sgr", "lb.fft", "lb.ano"})
        fs::copy_file(data / "SYSTEM" / table, dir / "SYSTEM" / table);
    fs::copy_file(data / "CELL" / "nacl.cel", dir / "CELL" / "nacl.cel");
    const fs::path started = fs::current_path();
    fs::current_path(dir);
    ResetProgramState();
    Require(TryLoadCellFile("CELL\\nacl.cel").ok(), "NaCl loads");
    fs::current_path(started);
}

// Draws one view as lambro-batch does (its page, and the diffractogram's PPF and 2TP); what
// cannot be written is reported, and anything else would be a fault.
void DrawView(DiffractionMethod method, int powderView, bool transmission = true,
              bool weissenbergNormal = true) {
    BatchOptions options;
    options.method = method;
    options.powder_view = powderView;
    options.pattern.LaueTransmission = transmission;
    options.pattern.WeissenbergNormal = weissenbergNormal;
    options.ppf = options.two_theta_profile = powderView == PowderViewDiffractogram;
    ApplyBatchOptions(options);
    const PatternReport report = RunBatchPattern(options);
    Require(report.failures.empty(), "every view of an accepted configuration draws");
}

void DrawEveryView(const Configuration& config) {
    static bool prepared = (PrepareWorkdir(), true);
    (void)prepared;
    // The program works in its directory; libFuzzer's corpus paths may be relative to
    // the one it was started in, so that one is given back afterwards.
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(Workdir);
    ApplyConfiguration(config);
    // The reflections' count grows with the cube of the index limits, and what the drawing
    // meets does not depend on it: a few shells keep every input quick.
    ExperimentSettings& s = Experiment.Settings;
    s.h_max = std::min(s.h_max, 3);
    s.k_max = std::min(s.k_max, 3);
    s.l_max = std::min(s.l_max, 3);
    for (bool transmission : {true, false}) DrawView(LaueMethod, PowderViewFilm, transmission);
    DrawView(PowderMethod, PowderViewFilm);
    DrawView(PowderMethod, PowderViewDiffractogram);
    for (bool normal : {true, false}) DrawView(WeissenbergMethod, PowderViewFilm, true, normal);
    DrawView(PrecessionMethod, PowderViewFilm);
    std::filesystem::current_path(started);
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
    DrawEveryView(config);
    return 0;
}
