// The Debye-Scherrer film view: the arcs of the Debye rings on the film strip (Symmetric or
// Straumanis mounting), the stick diagram of the lines with index labels, the millimetre
// ruler, the PostScript page body that goes with them, and the film's pattern ASCII file.
#pragma once

#include "base/postscript_writer.h"
#include "diffraction/experiment_settings.h"
#include "patterns/pattern_options.h"
#include "patterns/powder_lines.h"
#include "patterns/profile_buffer.h"
#include "platform/canvas.h"

#include <string>
#include <vector>

namespace lambro {

// The film strip's viewport (screen corners) and the stick diagram's.
inline constexpr int FilmStripX1 = 22, FilmStripY1 = 72, FilmStripX2 = 618, FilmStripY2 = 148;
inline constexpr int StickAreaX1 = 20, StickAreaY1 = 160, StickAreaX2 = 620, StickAreaY2 = 330;

// Index label of a powder line on the film: the indices without separators ("2-20").
std::string FilmLineLabel(const Spot& line);

// DrawDebyeFilm: draws the film of the powder lines (computed just before, as the film view
// always recomputes them) on the canvas and writes the page body between the page frame's
// begin and end: rings of the lines around their holes, the stick diagram with labels of
// the lines at or above the label minimum, the ruler. Uses with_intensity and centimeter of
// the settings, the pattern colour and the label minimum of the profile options. Leaves the
// working viewport (0, 25)-(639, 479) in force; the mouse pointer is the caller's.
void DrawDebyeFilm(const PowderLines& powder, const ExperimentSettings& settings,
                   const PatternOptions& options, const ProfileOptions& profile, Canvas& canvas,
                   PostScriptWriter& ps);

// The film's pattern ASCII file: "DEBYE-SHERRER for " + cell file name +
// " (x,radius,intensity)", then per line its hole's x, its distance from the hole and its
// intensity, each right-aligned in 10.
std::vector<std::string> DebyeAsciiLines(const PowderLines& powder,
                                         const std::string& cellFileName);

} // namespace lambro
