// Reading a measured powder pattern from a data file with xylib (plain x y [sigma] text, CSV,
// Bruker RAW and UXD, Philips RD, GSAS, DBWS, Rigaku and the other formats it knows): the
// first block's first column is 2 theta, the second the counts, a third (in text files) the
// uncertainties. xylib itself is behind patterns/xylib_reader, a library loaded when needed.
#pragma once

#include "base/outcome.h"
#include "patterns/measured_pattern.h"

#include <string>

namespace lambro {

// Reads the file at hostPath in the named xylib format ("" guesses it from the name and the
// contents) into pattern and checks it (CheckMeasuredPattern). Every message names the file
// as shownName; on failure pattern is left as it was.
Outcome ReadMeasuredFile(const std::string& hostPath, const std::string& shownName,
                         const std::string& format, MeasuredPattern& pattern);

// True when xylib knows a format of that name (false too when its reader cannot be loaded).
bool MeasuredFormatKnown(const std::string& format);

} // namespace lambro
