// Start-up and end of the program: the configuration, the start-up values of the globals,
// the cell file named on the command line, the title bar and the main menu; the end through
// EXIT (settings saved, fade to black) or through a fatal stop (message, nothing saved).
#pragma once

#include <string>

namespace lambro {

// The first command-line argument, kept whole; "" when the program was started without one.
extern std::string CommandLineCellName;

// The cell file a command-line argument names: "CELL\" + argument, with ".cel" appended
// unless the name contains ".cel" (lower case, compared exactly).
std::string CellFileNameFromArgument(const std::string& argument);

// What the start-up does once graphics are up: reads the configuration (writing and
// announcing the default file when there is none), gives every global its start-up value
// and loads the cell file of the command line. A broken cell file is a FatalStop.
void StartUp(const std::string& argument);

// Ends the program as EXIT does: "Saving configuration file  LB.CFG ! ", the settings
// saved, the screen faded to black and the display closed.
void ExitProgram();

// The whole program from its command line to its end; returns the exit code, always 0.
int RunLambro(int argc, const char* const* argv);

} // namespace lambro
