// Text written by the program split into its CR LF lines; a line without its CR LF, or with
// a bare LF inside, fails the test that reads it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lambro::testing {

inline std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "text does not end with CR LF: " << text.substr(start);
            break;
        }
        std::string line = text.substr(start, end - start);
        EXPECT_EQ(line.find('\n'), std::string::npos) << "bare LF in " << line;
        lines.push_back(line);
        start = end + 2;
    }
    return lines;
}

} // namespace lambro::testing
