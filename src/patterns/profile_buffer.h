// The powder views' record: the diffractogram window and scales, the 7201-point line
// profile on the 0.025 degree grid, the profile options, and the flags that tell the
// screens which powder view is shown. The program's one record is ProfileBuffer of the
// program state; the computations take it as an argument.
#pragma once

#include <cstdint>
#include <vector>

namespace lambro {

// Points of the profile grid: 2 theta = i * 0.025 degrees for i = 0 to 7200.
constexpr int ProfilePoints = 7201;

// Powder view modes.
constexpr int PowderViewFilm = 1;          // Debye-Scherrer film
constexpr int PowderViewDiffractogram = 2; // diffractogram

struct ProfileBufferRecord {
    float window_start = 0.0f; // left end of the displayed 2 theta range, degrees
    float window_end = 180.0f; // right end, degrees
    float height_scale = 2.0f; // pixels per percent of intensity
    int view_mode = PowderViewFilm;
    std::vector<float> profile = std::vector<float>(ProfilePoints, 0.0f);
    float asymmetry = 0.03f;           // asymmetry parameter A
    float eta = 0.5f;                  // Lorentzian part of the pseudo-Voigt function
    std::uint8_t profile_function = 1; // 1 Gaussian, 2 Lorentzian, 3 Pseudo-Voigt, 4 Bi-Gaussian
    std::uint8_t label_mode = 2;       // 1 no label, 2 hkl, 3 d(hkl), 4 2 theta, 5 intensity %
    std::uint8_t fwhm_mode = 1;        // 1 constant, 2 f(theta), 3 f(theta, U, V, W)
    float cut_off = 0.0f;              // 1.5 x the FWHM of the line last examined
    float fwhm_constant = 0.2f;        // degrees 2 theta, mode 1
    float reference_fwhm = 0.2f;       // degrees 2 theta at the reference angle, mode 2
    float u = 0.05f, v = 0.05f, w = 0.05f; // mode 3
    float reference_angle = 90.0f;         // degrees 2 theta, mode 2
    std::uint8_t profile_display = 0;      // 0 Lines, 1 Profile
    std::uint8_t asymmetry_on = 0;
    std::uint8_t fixed_slit = 1;          // 1 fixed slit, 0 variable slit
    std::uint8_t diffractogram_shown = 0; // the diffractogram view is on the screen
    float label_minimum = 10.0f;          // percent; weaker lines get no label
};

} // namespace lambro
