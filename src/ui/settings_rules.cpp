#include "ui/settings_rules.h"

#include <cstdlib>

namespace lambro {

namespace {

// The whole text as a number, or 0 when it is not one.
double NumberOrZero(const std::string& text) {
    if (text.empty()) return 0.0;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (end == nullptr || *end != '\0') return 0.0;
    return value;
}

} // namespace

int NonZeroIndexCount(const std::string& orientation) {
    std::string rest = orientation + " ";
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        std::size_t first = rest.find_first_not_of(' ');
        if (first == std::string::npos) break;
        rest.erase(0, first);
        std::size_t blank = rest.find(' ');
        if (NumberOrZero(rest.substr(0, blank)) != 0.0) ++count;
        rest.erase(0, blank);
    }
    return count;
}

bool IsPrincipalAxis(const std::string& orientation) {
    return NonZeroIndexCount(orientation) <= 1;
}

std::string CheckedRotationAxis(const std::string& orientation) {
    return IsPrincipalAxis(orientation) ? orientation : std::string("0 0 1");
}

bool LevelOrderMustReset(const std::string& orientation, int order) {
    return order != 0 && !IsPrincipalAxis(orientation);
}

} // namespace lambro
