// The report viewer: shows the report files of REPORT\ 34 lines per page, scrolls by pages
// and lines, colours the text, edits single lines of a working copy and saves it.
#pragma once

#include <string>

namespace lambro {

// Shows the report "REPORT\" + name, after the file list has offered the reports (an empty
// name: the one picked there). All edits go to the working copy "view.tmp" until Save or
// "to". Returns after Quit with the screen as it was before.
void ReportViewer(const std::string& name);

} // namespace lambro
