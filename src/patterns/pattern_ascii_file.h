// The pattern ASCII file "ASCII\diff_sim.asc": the drawing of each pattern recreates it with
// one row per spot or line, for other programs to read.
#pragma once

#include "base/outcome.h"

#include <string>
#include <vector>

namespace lambro {

inline constexpr const char* PatternAsciiFile = "ASCII\\diff_sim.asc";

// Writes the lines (CR LF) over the file; a failure names the file.
Outcome WritePatternAsciiFile(const std::vector<std::string>& lines);

} // namespace lambro
