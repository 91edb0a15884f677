// The Laue photograph: every reflection projected onto a flat film perpendicular to the
// beam (transmission or back reflection), harmonics merged into spots scaled to per cent,
// its drawing on the film and the page, and the pattern ASCII file of its spots.
#pragma once

#include <string>
#include <vector>

#include "base/outcome.h"
#include "base/postscript_writer.h"
#include "crystal/structure_record.h"
#include "diffraction/experiment_settings.h"
#include "diffraction/reflection.h"
#include "patterns/pattern_ascii_file.h"
#include "patterns/pattern_options.h"
#include "patterns/spot_drawing.h"
#include "patterns/spot_list.h"
#include "platform/canvas.h"

namespace lambro {

struct LauePattern {
    SpotListRecord spots;          // merged spots, intensities in per cent
    std::vector<FilmPixel> pixels; // position marks (9) and recorded reflections (13), in
                                   // scan order; only those on the film drawing area
};

// ComputeLauePattern: the Laue photograph of the reflections for the orientation of
// laue_orient_s (PhotographOrientation: the beam onto +z), the geometry options.LaueTransmission,
// the zoom and the mirror. Each reflection's theta becomes the Bragg angle of its plane with the
// beam, pi/2 - ArcCos(n_z) (negative for planes facing away). A spot lies at tan(2 theta) D S
// pixels from the film centre (300, 200) (-tan(2 theta) in back reflection) along the plane
// normal's direction across the beam, D = laue_fsd / 10 * centimeter; it is recorded when the
// reflection lies on the film's side, inside the 2-theta or d window, its wavelength 2 d sin(theta)
// between 12.398 / voltage and the longest cell edge, and |F| >= f_min. A full store leaves its
// message in spots.full_message.
LauePattern ComputeLauePattern(const CrystalStructure& structure, ReflectionList& reflections,
                               const ExperimentSettings& settings, const PatternOptions& options);

// DrawLauePattern: sets the film viewport (left in force), draws the position marks and the
// recorded reflections in order, then every spot with DrawSpot (with_intensity of the
// settings); writes the marks and the spots to the page (a closed writer writes nothing).
void DrawLauePattern(const LauePattern& pattern, const PatternOptions& options,
                     const ExperimentSettings& settings, Canvas& canvas, PostScriptWriter& ps);

// The lines of the pattern ASCII file of a Laue pattern: "LAUE for " + the cell file name
// + "  (x,y,intensity)", then x, y and intensity of every spot, each in 10 characters.
std::vector<std::string> LaueAsciiLines(const std::string& cellFileName,
                                        const SpotListRecord& spots);

// Writes the Laue lines to ASCII\diff_sim.asc (CR LF); the failure names the file.
Outcome WriteLaueAsciiFile(const std::string& cellFileName, const SpotListRecord& spots);

} // namespace lambro
