// The photographs of one reciprocal-lattice layer: the precession photograph (an undistorted,
// scaled picture of the layer) and the Weissenberg photograph (the layer spread by rotation
// angle and Bragg angle, two spots per reflection), with their drawings on the film and page.
#pragma once

#include <string>
#include <vector>

#include "base/postscript_writer.h"
#include "crystal/structure_record.h"
#include "diffraction/experiment_settings.h"
#include "diffraction/reflection.h"
#include "diffraction/vector_maths.h"
#include "patterns/pattern_options.h"
#include "patterns/spot_drawing.h"
#include "patterns/spot_list.h"
#include "platform/canvas.h"

namespace lambro {

struct PrecessionPattern {
    SpotListRecord spots; // one spot per reflection, intensities as the reflections give
};

// ComputePrecessionPattern: every reflection's reciprocal vector g, turned by the
// orientation of prec_orient_s (PhotographOrientation: the camera axis onto +z), at film
// (300 + Round(g_x D S), 200 - Round(g_y D S)) with D = prec_fsd / 10 * centimeter pixels
// per reciprocal Angstrom (x offsets negated by the mirror). A full store leaves its
// message in spots.full_message.
PrecessionPattern ComputePrecessionPattern(const CrystalStructure& structure,
                                           const ReflectionList& reflections,
                                           const ExperimentSettings& settings,
                                           const PatternOptions& options);

// DrawPrecessionPattern: sets the film viewport (left in force) and draws every spot with
// DrawSpot (with_intensity of the settings) on the canvas and the page.
void DrawPrecessionPattern(const PrecessionPattern& pattern, const PatternOptions& options,
                           const ExperimentSettings& settings, Canvas& canvas,
                           PostScriptWriter& ps);

struct WeissenbergPattern {
    SpotListRecord spots;                // the first spots, one per reflection
    std::vector<Spot> second_spots;      // one per reflection, in list order
    std::vector<FilmPixel> first_pixels; // a blue pixel at each first spot, in list order
    int axis_end = 50;                   // the red axis runs from (50, 200) to (axis_end, 200)
    float page_axis_end = 50;            // on the page from (50, 200) to (page_axis_end, 200)
};

// The direction across the camera axis from which the Weissenberg rotation angle is
// counted, for every orientation: with the sign of n_y choosing the half turn, each
// direction of a layer has its own angle over the whole film.
inline constexpr Vector3 WeissenbergReference{1, 0, 0};

// ComputeWeissenbergPattern: for each reflection, its plane normal n (turned by the
// orientation of weiss_orient_s: the camera axis onto +z), omega = ArcCos(A . n) with A
// the reference direction, phi0 = pi when n_y < 0 beyond the rounding of right angles (else
// 0), and with
// F = weiss_fsd / 2 / 1.178 / 10 * centimeter pixels per radian: the first spot at
// (50 + Round((omega + phi0 + theta) F S), 200 - Round(2 theta F S)), the second at
// (50 + Round((pi - omega + phi0 - theta) F S), 200 + Round(2 theta F S)). The mirror does
// not apply. A full store leaves its message in spots.full_message.
WeissenbergPattern ComputeWeissenbergPattern(const CrystalStructure& structure,
                                             const ReflectionList& reflections,
                                             const ExperimentSettings& settings,
                                             const PatternOptions& options);

// DrawWeissenbergPattern: sets the film viewport (left in force); draws the red axis (a grey
// line on the page), then for each reflection its second spot and the blue pixel of its
// first, then the first spots, each spot with DrawSpot (with_intensity of the settings).
void DrawWeissenbergPattern(const WeissenbergPattern& pattern, const PatternOptions& options,
                            const ExperimentSettings& settings, Canvas& canvas,
                            PostScriptWriter& ps);

} // namespace lambro
