// The 3D-file DIFF\<name>.hkl: the lattice parameters and the |F| of every reflection of
// the current list, for programs that draw the reciprocal lattice.
#pragma once

#include "base/outcome.h"

#include "crystal/structure_record.h"
#include "diffraction/reflection.h"

#include <string>
#include <vector>

namespace lambro {

// "DIFF\" + the file-name part of the cell file's name (after its last "\" or "/") up to
// and including its first "." + "hkl": CELL\QUARTZ.cel gives DIFF\QUARTZ.hkl (a name
// without "." gets one).
std::string ThreeDFilePath(const std::string& cellFileName);

// The lines of the 3D-file, reflections in list order.
std::vector<std::string> ThreeDFileLines(const CrystalStructure& structure,
                                         const ReflectionList& reflections);

// The same lines as one text, each line ending in CR LF: the bytes of the file.
std::string ThreeDFileText(const CrystalStructure& structure, const ReflectionList& reflections);

// Write3dFile: writes the file for the cell file name; fails with its path + " could not
// be written".
Outcome Write3dFile(const std::string& cellFileName, const CrystalStructure& structure,
                    const ReflectionList& reflections);

} // namespace lambro
