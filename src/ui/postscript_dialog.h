// The PostScript dialog of the output menu: whether the spots carry their indices on the
// page, and "Save as .." which draws the pattern once more into a page file of its own.
#pragma once

#include <functional>
#include <string>

namespace lambro {

// True when a typed file name needs the extension appended: it does not contain the
// extension, whatever the case of either ("mine.ps" holds ".PS").
bool NeedsExtension(const std::string& name, const std::string& extension);

// The dialog: "with indices" / "no indices" toggles the indices (and the caption) and waits
// again (a right click also ends the dialog); "Save as .." asks for a name (".PS" appended
// when missing) and, for the photographs, redraws the pattern into PS\<name> before the
// name goes back to DIFF_SIM.PS; "Cancel" (with a beep) and the pixel row below it end it.
// drawAgain draws the photograph once more (the simulation screen's run of the method).
void PostScriptDialog(const std::function<void()>& drawAgain);

} // namespace lambro
