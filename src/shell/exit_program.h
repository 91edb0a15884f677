// The end of the program through EXIT (or the closed window): the settings saved, the
// screen faded to black, the display closed.
#pragma once

namespace lambro {

// Ends the program as EXIT does: "Saving configuration file  LB.CFG ! ", the settings
// saved (a file that cannot be written is named in the error box), the screen faded to
// black and the display closed.
void ExitProgram();

} // namespace lambro
