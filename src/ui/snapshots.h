// Screen snapshots: a whole screen kept on disk in three band files (base + "_1", "_2",
// "_3": viewport rows 0-160, 161-320, 321-479, full width) and painted back later. The
// same files carry the main menu's background picture ("SYSTEM\PIC").
#pragma once

#include <string>

namespace lambro {

// Captures the three bands (viewport-relative) and writes each to its file. A file that
// cannot be written is named in the error box and the snapshot is abandoned.
void SaveScreen(const std::string& base);
// Reads each band file and puts its image at viewport (0, 0), (0, 161), (0, 321); rows
// below the screen are cut off. A missing or damaged file is named in the error box and
// the rest is abandoned.
void RestoreScreen(const std::string& base);
// Deletes the three band files (missing ones are ignored).
void DeleteScreenFiles(const std::string& base);
// The DOS name of band k (1-3) of a base: "tmp" gives "tmp_1".
std::string BandFileName(const std::string& base, int band);

} // namespace lambro
