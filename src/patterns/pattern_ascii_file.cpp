/*
 * Writes the given rows over the fixed pattern ASCII file, and on failure names that file.
 */
#include "patterns/pattern_ascii_file.h"

#include "platform/dos_files.h"

namespace lambro {

Outcome WritePatternAsciiFile(const std::vector<std::string>& lines) {
    if (!WriteTextLines(PatternAsciiFile, lines))
        return Failed(std::string(PatternAsciiFile) + " cannot be written");
    return Succeeded();
}

} // namespace lambro
