// A measured photograph under a single-crystal photograph's spots: where its pixels lie on
// the film (its pixel size in mm and the pixel of the beam centre, the film's millimetres as
// the method draws them), its contrast from its own histogram, and its drawing in grey on the
// film drawing area and as a grey image on the page.
#pragma once

#include "base/postscript_writer.h"
#include "diffraction/experiment_settings.h"
#include "patterns/pattern_options.h"
#include "platform/canvas.h"
#include "platform/photograph_file.h"

#include <string>
#include <vector>

namespace lambro {

// Where a photograph lies on the film: the size of one of its pixels in mm and the point of
// the beam centre in its pixel coordinates (pixel (i, j) has its middle at (i, j), x to the
// right, y down). For the Weissenberg film the centre is the start of the rotation axis on
// the film's centre line.
struct PhotographPlacement {
    float pixel_mm = 0.1f;
    float centre_x = 0.0f;
    float centre_y = 0.0f;
};

// How the film's millimetres lie on the film drawing area, as the method's spots are placed:
// the film point of the beam centre and the drawing pixels per mm of film.
struct FilmMillimetres {
    float origin_x = 300.0f;
    float origin_y = 200.0f;
    float pixels_per_mm = 1.0f;
};

// Laue and precession: the film centre (300, 200) and centimeter / 10 pixels per mm; the
// Weissenberg film: the axis start (50, 200) and centimeter / 10 / 1.178 (its F per mm of
// camera radius); both times the zoom. The mirror is the simulation's own and is not applied:
// the user mirrors the spots to match the photograph.
FilmMillimetres FilmMillimetresOf(int method, const ExperimentSettings& settings,
                                  const PatternOptions& options);

// The levels drawn from darkest to brightest: the 1st and the 99.5th percentile of the
// photograph's own histogram (high above low).
struct PhotographContrast {
    int low = 0;
    int high = 255;
};
PhotographContrast ContrastOf(const GreyImage& image);

// A photograph loaded for a method: its picture, contrast and place on the film, and whether
// it is shown; with the last resampling onto the film and the film's millimetres it was made
// for, so that a redraw for a turned crystal does not resample a large photograph again.
struct MeasuredPhotograph {
    std::string name; // the file as the user named it
    GreyImage image;
    PhotographContrast contrast;
    PhotographPlacement placement;
    bool shown = true;
    std::vector<float> on_film; // PhotographOnFilm of the picture; empty until drawn
    FilmMillimetres on_film_for;
};

// The photograph on the film drawing area, one value per film pixel (row by row, FilmWidth x
// FilmHeight): the mean level of the photograph's pixels whose middles lie in the film pixel
// (the nearest one when none does), -1 where the photograph does not reach.
std::vector<float> PhotographOnFilm(const GreyImage& image, const PhotographPlacement& placement,
                                    const FilmMillimetres& film);

// The brightness 0..1 of a level under the contrast.
float ContrastValue(float level, const PhotographContrast& contrast);

// DrawPhotographOnFilm with the photograph already resampled onto the film (PhotographOnFilm).
void DrawResampledPhotograph(Canvas& canvas, PostScriptWriter& ps, const std::vector<float>& onFilm,
                             const PhotographContrast& contrast, bool reversed);

// Draws the photograph on the film drawing area (film viewport set and left in force), in
// the greys of the palette with ordered dithering: black, dark grey and light grey (white,
// light grey and dark grey when the colours are reversed, so that the spots' colour stays
// their own); writes it to the page as a grey image under the spots (paper white to mid grey,
// one sample per film pixel). Where it does not reach, the film stays as it is.
void DrawPhotographOnFilm(Canvas& canvas, PostScriptWriter& ps, const GreyImage& image,
                          const PhotographPlacement& placement, const PhotographContrast& contrast,
                          const FilmMillimetres& film, bool reversed);

} // namespace lambro
