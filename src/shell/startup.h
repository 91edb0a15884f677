// Start-up and end of the program: the configuration, the start-up values of the globals,
// the cell file named on the command line, the title bar and the main menu; the end through
// EXIT (settings saved, fade to black) or through a fatal stop (message, nothing saved).
#pragma once

#include <string>

namespace lambro {

// What the start-up does once graphics are up: reads the configuration (writing and
// announcing the default file when there is none), gives every record of the program state
// its start-up value, keeps the argument for the file chooser and loads the cell file it
// names (a CIF file is imported into CELL first). A broken cell file, a CIF file that cannot
// be imported or a configuration that cannot be created is a FatalStop.
void StartUp(const std::string& argument);

// The whole program from its command line to its end; returns the exit code, always 0.
int RunLambro(int argc, const char* const* argv);

} // namespace lambro
