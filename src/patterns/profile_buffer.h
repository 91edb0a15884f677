// The powder views' record in three parts: the profile options the user sets (diffractogram
// window and scales, profile shape, FWHM model, display and labels), the 7201-point line
// profile computed from them on the 0.025 degree grid, and the flags that tell the screens
// which powder view is shown. The program's one record is ProfileBuffer of the program state;
// the computations take the part they need as an argument.
#pragma once

#include <cstdint>
#include <vector>

namespace lambro {

// Points of the profile grid: 2 theta = i * 0.025 degrees for i = 0 to 7200.
constexpr int ProfilePoints = 7201;

// Powder view modes.
constexpr int PowderViewFilm = 1;          // Debye-Scherrer film
constexpr int PowderViewDiffractogram = 2; // diffractogram

// What the user sets for the powder views; only the user's commands change it.
struct ProfileOptions {
    float window_start = 0.0f;         // left end of the displayed 2 theta range, degrees
    float window_end = 180.0f;         // right end, degrees
    float height_scale = 2.0f;         // pixels per percent of intensity
    float asymmetry = 0.03f;           // asymmetry parameter A
    float eta = 0.5f;                  // Lorentzian part of the pseudo-Voigt function
    std::uint8_t profile_function = 1; // 1 Gaussian, 2 Lorentzian, 3 Pseudo-Voigt, 4 Bi-Gaussian
    std::uint8_t label_mode = 2;       // 1 no label, 2 hkl, 3 d(hkl), 4 2 theta, 5 intensity %
    std::uint8_t fwhm_mode = 1;        // 1 constant, 2 f(theta), 3 f(theta, U, V, W)
    float fwhm_constant = 0.2f;        // degrees 2 theta, mode 1
    float reference_fwhm = 0.2f;       // degrees 2 theta at the reference angle, mode 2
    float u = 0.05f, v = 0.05f, w = 0.05f; // mode 3
    float reference_angle = 90.0f;         // degrees 2 theta, mode 2
    std::uint8_t profile_display = 0;      // 0 Lines, 1 Profile
    std::uint8_t asymmetry_on = 0;
    std::uint8_t fixed_slit = 1; // 1 fixed slit, 0 variable slit
    float label_minimum = 10.0f; // percent; weaker lines get no label
    bool operator==(const ProfileOptions&) const = default;
};

// The line profile computed from the powder lines under the options.
struct LineProfile {
    std::vector<float> points = std::vector<float>(ProfilePoints, 0.0f);
    float cut_off = 0.0f; // 1.5 x the FWHM of the line last examined
};

// Which powder view the screen shows.
struct PowderViewFlags {
    int view_mode = PowderViewFilm;
    std::uint8_t diffractogram_shown = 0; // the diffractogram view is on the screen
};

struct ProfileBufferRecord {
    ProfileOptions options;
    LineProfile profile;
    PowderViewFlags view;
};

} // namespace lambro
