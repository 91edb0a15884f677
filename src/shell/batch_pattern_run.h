// The pattern stage of lambro-batch: the options taken over into the program state before
// the reflections are computed, then the view of the method drawn through the current-pattern
// room on a canvas of its own, exactly as the simulation screen draws it (its page and pattern
// ASCII file with it), the exports asked for and the PNG of the whole screen.
#pragma once

#include "shell/batch_options.h"
#include "state/current_pattern.h"

#include <string>
#include <vector>

namespace lambro {

// Takes the options over into the program state (method, pattern options, orientation text of
// the method, powder view and profile options); the settings must be read. Everything that
// decides which reflections the method needs is in place afterwards.
void ApplyBatchOptions(const BatchOptions& options);

// The measured photograph of --photo read and made the method's, with its pixel size and
// beam centre (the photograph's middle when not given); succeeds at once without --photo.
Outcome LoadBatchPhotograph(const BatchOptions& options);

// Draws the title bar, the simulation screen and the method's view through the room on a
// fresh 640 x 480 canvas (the reflections as they now stand), writes the diffractogram's page
// for the diffractogram, then the exports and the PNG of the canvas.
PatternReport RunBatchPattern(const BatchOptions& options);

// The files a run for the cell file reads: the cell file, the tables, the configuration,
// the file naming the PPF directory and the photograph of --photo.
std::vector<std::string> BatchInputNames(const BatchOptions& options,
                                         const std::string& cellFileName);

// The files a run for the cell file writes under the options: the crystal report, the
// 3D-file, the page, the pattern ASCII file of the methods that have one, the exports asked
// for and the PNG.
std::vector<std::string> BatchOutputNames(const BatchOptions& options,
                                          const std::string& cellFileName);

} // namespace lambro
