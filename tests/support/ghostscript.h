// Ghostscript run on a written page from a test: the page is read without a device, so any
// PostScript error shows in the output and the exit status.
#pragma once

#include <array>
#include <cstdio>
#include <string>

namespace lambro::testing {

// Runs Ghostscript on the file; returns its exit status and fills its output.
inline int RunGhostscript(const std::string& path, std::string& output) {
    const std::string command =
        "gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=nullpage '" + path + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    return pclose(pipe);
}

} // namespace lambro::testing
