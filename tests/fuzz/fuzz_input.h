// What the fuzzing harnesses share: the bytes libFuzzer gives split into lines as the
// program reads a text file (LF or CR LF ends, nothing cut), and the way a harness reports
// a result that breaks what the reader promises (libFuzzer then saves the input).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace lambro::fuzz {

// The lines of the bytes, as ReadWholeTextLines gives them from a file.
inline std::vector<std::string> LinesOf(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            line.clear();
            open = false;
        } else {
            line += c;
            open = true;
        }
    }
    if (open) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Ends the run when a promise of the reader is broken.
inline void Require(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

} // namespace lambro::fuzz
