// The pattern stage of lambro-batch: the view of the method drawn without a window exactly
// as the simulation screen draws it (on the headless screen, with its PostScript page and
// pattern ASCII file), then the exports asked for and the PNG of the whole screen.
#pragma once

#include "shell/batch_options.h"

#include <string>
#include <vector>

namespace lambro {

struct BatchPatternResult {
    std::vector<std::string> written;  // the files written, as the program names them
    std::vector<std::string> notes;    // messages that are no failure (a full spot store)
    std::vector<std::string> failures; // files that could not be written, and the like
};

// Takes the options over into the program state (pattern options, orientation text of the
// method, powder view and profile options); the structure must be current and the
// settings read.
void ApplyBatchOptions(const BatchOptions& options);

// Draws the method's view through RunSimulation (not interactive) on the headless screen
// under the title bar, writes the diffractogram's page for the diffractogram, then the
// exports and the PNG. Messages that the screen would show in the error box are collected.
BatchPatternResult RunBatchPattern(const BatchOptions& options);

} // namespace lambro
