// The current pattern: from the program records to a drawn pattern and its files. One call
// brings the reflections up to date for the method as it now stands, opens the page, computes
// and draws the pattern on a given canvas, writes its pattern ASCII file and keeps the spots;
// another writes an export. Both return what happened. The simulation screen and lambro-batch
// are the two callers; what the screen does around a drawing (status boxes, pointer, the
// error box at the moment a message arises) comes in as hooks.
#pragma once

#include "output/postscript_page.h"
#include "patterns/simulation_frame.h"
#include "platform/canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace lambro {

// What a run or an export did: the files written, as the program names them, the messages
// that are no failure (a full spot store) and the failures (a file that cannot be written).
struct PatternReport {
    std::vector<std::string> written;
    std::vector<std::string> notes;
    std::vector<std::string> failures;
    bool ok() const { return failures.empty(); }
};

// Adds what another run or export did to a report, in order.
void AddReport(PatternReport& into, PatternReport from);

// What the screen does around a pattern; every entry may stay empty (lambro-batch).
struct PatternHooks {
    std::function<void(const std::string&)> show_status; // a status box, e.g. while computing
    std::function<void()> hide_status;
    std::function<void()> hide_pointer; // around each drawing
    std::function<void()> show_pointer;
    std::function<void()> pause; // one second, after the diffractogram's curve
    // Each note and failure at the moment it arises (the screen: the error box).
    std::function<void(const std::string&)> tell;
};

// The status line of the current method: method, structure, reflection count, orientation
// text (or the powder view).
StatusLineTexts CurrentStatusLineTexts();

// The pattern panel of the method (PatternColour follows the reversed colours) and the
// status line, in the working viewport.
void DrawCurrentPatternPanel(Canvas& c, int method, const PatternHooks& hooks = {});
// The simulation screen around the current method: work area, menu bar, status line and,
// for methods other than powder, the pattern panel.
void DrawPatternScreen(Canvas& c, const PatternHooks& hooks = {});

// The pattern of Simulation.Method on the canvas (whose screen frame the caller has drawn):
// the reflections computed first when they are out of date or the method changed; then for
// the photographs and the film the page opened, the pattern computed and drawn on the canvas
// and the page, the page closed; for the diffractogram its controls and plot. The spots or
// lines go to Simulation.SpotList, the pattern ASCII file is written (Laue, film,
// diffractogram). Leaves the working viewport in force.
PatternReport RunCurrentPattern(Canvas& c, const PatternHooks& hooks = {});

// The powder view of the view mode with the reflections as they stand: the film (its page
// body into the page the caller has opened) or the diffractogram's controls and plot; sets or
// clears the diffractogram-shown flag.
PatternReport DrawCurrentPowderView(Canvas& c, const PatternHooks& hooks = {});

// The settings dialog's close: the next powder pattern computes its lines again.
void ForgetCurrentPowderLines();

// The diffractogram of Simulation.SpotList under the profile options. full: the frame, the
// powder lines first when they are out of date, the profile brought up to date under the
// status box "Calculating Line Profiles !", then the plot; otherwise the plot alone from the
// kept profile. The measurement's fit follows the profile. Then the pattern ASCII file.
// Leaves the working viewport in force.
PatternReport RedrawCurrentDiffractogram(Canvas& c, bool full, const PatternHooks& hooks = {});

// The exports of the current pattern.
enum class PatternExport {
    DiffractogramPage, // "Powder method (Diffractogram)" under the current page name
    ReflectionReport,  // the reflections appended to the crystal report
    ThreeDFile,        // DIFF\<name>.hkl
    Ppf,               // the profile for KORVA
    TwoThetaLines,     // ASCII\<name>.2tl
    TwoThetaProfile,   // ASCII\<name>.2tp
};
// Writes the export under its status box. The PPF and 2TP files need the profile: while the
// display shows Lines, the powder lines (when out of date) and the profile are computed first
// and the display turns to Profile. The diffractogram's page computes the profile it draws.
PatternReport WritePatternExport(PatternExport what, const PatternHooks& hooks = {});

// The page of the current pattern ("PS\" + the page name) as the PDF document pdfDosName,
// converted by ps2pdf under the status box "Writing PDF file !"; the diffractogram, whose page
// is written on request, writes its page first.
PatternReport WriteCurrentPagePdf(const std::string& pdfDosName, const PatternHooks& hooks = {});
// The canvas as it is shown as the PNG picture fileName (a DOS name, or a host path from the
// command line), named in the report and in its failure as shownName.
PatternReport WriteCanvasPicture(const Canvas& c, const std::string& fileName,
                                 const std::string& shownName);

} // namespace lambro
