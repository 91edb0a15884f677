// The current pattern on the screen: the calls of the current-pattern room on the screen
// canvas with the screen's hooks (status boxes, the pointer hidden while drawing, the error
// box the moment a message arises).
#pragma once

#include "state/current_pattern.h"

namespace lambro {

// The screen's hooks: ShowStatus / HideStatus, the pointer, the one-second pause and the
// error box.
PatternHooks ScreenPatternHooks();

// The diffractogram redrawn on the screen (RedrawCurrentDiffractogram); full as there.
void RedrawDiffractogram(bool full);

// An export of the current pattern written under its status box; a failure in the error box.
void WriteScreenExport(PatternExport what);

} // namespace lambro
