// The command line of lambro-batch: the cell file, the pattern to draw and its options,
// the PNG picture and the exports to write; read into one record before anything runs.
#pragma once

#include "base/outcome.h"
#include "diffraction/diffraction_method.h"
#include "diffraction/intensity_model.h"
#include "patterns/pattern_options.h"
#include "patterns/profile_buffer.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace lambro {

struct BatchOptions {
    std::string cell;                   // the cell file as lambro's argument names it
    std::string method_word = "powder"; // as typed: laue, powder, diffractogram, ...
    DiffractionMethod method = PowderMethod;
    int powder_view = PowderViewFilm;       // powder: the film; diffractogram: the plot
    PatternOptions pattern;                 // --back, --zoom, --mirror, --indices, ...
    std::optional<std::string> orientation; // --orient: replaces the method's text
    // --turn "X Y Z": degrees about the screen's horizontal, vertical and beam axes, in
    // that order, after the orientation
    std::optional<std::array<float, 3>> turn;
    ProfileOptions profile; // start values changed by the plot options
    std::string png_file;   // --png: the whole screen as a PNG
    std::string pdf_file;   // --pdf: the page as a PDF document
    // --intensities exact|classic: the model for this run (system\lambro.int is not changed)
    std::optional<IntensityModel> intensities;
    bool ppf = false, two_theta_lines = false, two_theta_profile = false; // exports
    // --observed FILE [--format NAME]: a measured powder pattern drawn over the diffractogram
    // and fitted (the format as xylib names it; guessed when not given)
    std::string observed_file;
    std::string observed_format;
    // --photo FILE --photo-pixel MM [--photo-centre X Y]: a measured photograph under the
    // spots, its pixel size in mm and its beam-centre pixel (its middle without the option)
    std::string photo_file;
    std::optional<float> photo_pixel;
    std::optional<std::array<float, 2>> photo_centre;
};

// The usage text of --help.
extern const char* BatchUsage;

// Reads the arguments (without the program name) into options. Fails with one line naming
// the argument and what is wrong: an unknown method or option, an option that does not
// belong to the method, a missing or non-numeric value.
Outcome ParseBatchOptions(const std::vector<std::string>& args, BatchOptions& options);

} // namespace lambro
