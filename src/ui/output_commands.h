// The commands of the simulation screen's output menu: the reflection report, the 3D-file, a copy
// of the pattern ASCII file under a typed name and, for the powder method, the KORVA, 2TL and 2TP
// files.
#pragma once

namespace lambro {

// Carries out output command 72 to 79 (78 and 79 do nothing; 71, the PostScript dialog, is
// the simulation screen's). A file that cannot be written is named in the error box; the
// screen goes on.
void OutputCommand(int code);

} // namespace lambro
