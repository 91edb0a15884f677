// The portrait page (598 x 840 points) on which every simulated pattern is also written:
// header, prolog and title before the pattern; frame, 2-theta scale of the powder pages,
// structure name and time stamp after it.
#pragma once

#include "base/outcome.h"
#include "base/postscript_writer.h"

#include <string>

namespace lambro {

// The page every pattern is written to until the user names another.
inline constexpr const char* DefaultPageName = "diff_sim.ps";

// What the page frame reads of the program's state; it never changes any of it.
struct PsPageContext {
    std::string ps_file_name = DefaultPageName; // the page goes to "PS\" + this name
    int method = 1;                             // DiffractionMethod being drawn (2 powder)
    int display_mode = 1;  // powder only: 1 Debye-Scherrer film, 2 diffractogram
    float tt_start = 0.0f; // powder only: 2-theta start and end of the diffractogram, degrees
    float tt_end = 180.0f;
    std::string cell_file_name; // "CELL\" + name + extension, "" when none is loaded
};

// Message of the error box when the page file cannot be created.
std::string PsCannotCreateMessage(const std::string& dosPath);

// Opens "PS\" + ps_file_name, writes header, prolog, title and the coordinate set-up of
// the page kind (the method code; only powder, 2, differs), and leaves one gsave pending
// for the pattern. When the file cannot be created it fails with PsCannotCreateMessage;
// the writer stays closed, so the pattern is still drawn on the screen.
Outcome PsBeginPage(PostScriptWriter& ps, const PsPageContext& page, int kind,
                    const std::string& title);
// As PsBeginPage, writing the page into a stream.
void PsBeginPageStream(PostScriptWriter& ps, std::ostream& out, const PsPageContext& page, int kind,
                       const std::string& title);
// Closes the pattern's graphics state, adds frame and ruler of the powder pages, the
// structure name and the time stamp, and ends the page. Fails with the file's path +
// " could not be written" when writing failed; does nothing when no page is open.
Outcome PsEndPage(PostScriptWriter& ps, const PsPageContext& page);

// The fixed 0-180 degree scale beside the Debye-Scherrer film.
void PsDebyeRuler(PostScriptWriter& ps);
// The 2-theta scale of the diffractogram from start to end, with its labels. A range that
// rounds to 0 degrees gives no scale (no step can be formed); the labels are still written.
void PsDiffractogramRuler(PostScriptWriter& ps, float ttStart, float ttEnd);

// The structure name of the page foot: the cell file name before its first "." without
// the leading "CELL\" ("" when the name has no ".").
std::string PsStructureName(const std::string& cellFileName);

} // namespace lambro
