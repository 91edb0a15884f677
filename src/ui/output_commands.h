// The commands of the simulation screen's output menu: the PostScript dialog, the reflection
// report, the 3D-file, a copy of the pattern ASCII file under a typed name and, for the
// powder method, the KORVA, 2TL and 2TP files.
#pragma once

namespace lambro {

// Carries out output command 71 to 79 (78 and 79 do nothing). A file that cannot be written
// is named in the error box; the screen goes on.
void OutputCommand(int code);

} // namespace lambro
