/*
 * Names a value range as its two ends joined by "..", each end in the shortest %g form.
 */
#include "base/value_range.h"

#include <cstdio>

namespace lambro {

namespace {

// %g drops trailing zeros, so 1.0f gives "1".
std::string ShortText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

} // namespace

std::string RangeText(ValueRange range) {
    return ShortText(range.low) + ".." + ShortText(range.high);
}

std::string OutOfRangeMessage(const std::string& what, ValueRange range) {
    return what + " must lie in " + RangeText(range);
}

} // namespace lambro
