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

// An export of the current pattern written under its status box; a failure in the error box,
// the files written named in a status box afterwards.
void WriteScreenExport(PatternExport what);

// "written: " and the files of a report that succeeded, in the status box for 1.5 s (a
// name too long for the box loses its beginning); nothing for a failed report.
void ShowWrittenFiles(const PatternReport& report);
// The text of that status box.
std::string WrittenFilesText(const std::vector<std::string>& files);

} // namespace lambro
