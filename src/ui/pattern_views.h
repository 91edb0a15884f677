// The photographs drawn from the program state onto the screen and the PostScript page: the
// page frame of each method, one call per photograph (Laue, precession, Weissenberg), and the
// diffractogram's page. Each keeps the spots it computed in Simulation.SpotList and hands
// what went wrong (a full store, a file that cannot be written) to a notice, the error box
// unless the caller gives another (the batch prints it).
#pragma once

#include "output/postscript_page.h"

#include <functional>
#include <string>

namespace lambro {

// Where a view reports a message for the user; each message is reported once.
using ViewNotice = std::function<void(const std::string&)>;
// The simulation screen's notice: the error box.
void ShowNoticeInErrorBox(const std::string& message);

// What the page frame reads of the program state: file name, method, powder view mode and
// window, cell file.
PsPageContext CurrentPageContext();

// The page title of the method shown: "Laue method (transmission)" or "Laue method
// (backreflection)", "Powder method (Debye-Sherrer)", "Weissenberg method", "Precession
// method"; "" for other methods.
std::string PatternPageTitle(int method);

// Opens the page of the method (kind = method) under the current PostScript file name with
// PatternPageTitle; a file that cannot be created is reported and the page stays closed.
void BeginPatternPage(int method, const ViewNotice& notice = ShowNoticeInErrorBox);
// Closes the page; a failed write is reported.
void EndPatternPage(const ViewNotice& notice = ShowNoticeInErrorBox);

// The Laue photograph: the empty film panel, then (pointer hidden) the spots of the current
// reflections drawn on the screen and the open page; the reflections keep the Bragg angles
// of the drawing; the spots go to Simulation.SpotList and to the pattern ASCII file. The
// page is the caller's (BeginPatternPage, EndPatternPage).
void DrawLaueView(const ViewNotice& notice = ShowNoticeInErrorBox);
// The precession photograph of the current layer, as DrawLaueView (no ASCII file).
void DrawPrecessionView(const ViewNotice& notice = ShowNoticeInErrorBox);
// The Weissenberg photograph of the current layer; Simulation.SpotList holds the first spots.
void DrawWeissenbergView(const ViewNotice& notice = ShowNoticeInErrorBox);

// A photograph with its page: BeginPatternPage, the method's view (Laue, precession or
// Weissenberg), EndPatternPage. Other methods draw nothing.
void DrawPhotographWithPage(int method, const ViewNotice& notice = ShowNoticeInErrorBox);

// The diffractogram's own page "Powder method (Diffractogram)" from the current powder
// lines and profile, opened and closed here.
void WriteDiffractogramPage(const ViewNotice& notice = ShowNoticeInErrorBox);

} // namespace lambro
