// The text of a PostScript page with its time stamps (header and foot: the lines that hold
// "(", ":" and "/") blanked, so that two pages drawn a minute apart compare equal.
#pragma once

#include <sstream>
#include <string>

namespace lambro::testing {

inline std::string WithoutTimeStamps(const std::string& page) {
    std::istringstream in(page);
    std::string line, out;
    while (std::getline(in, line)) {
        const bool stamp = line.find(':') != std::string::npos &&
                           line.find('/') != std::string::npos &&
                           line.find('(') != std::string::npos;
        out += stamp ? "<time stamp>\n" : line + "\n";
    }
    return out;
}

} // namespace lambro::testing
