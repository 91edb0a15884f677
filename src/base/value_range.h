// A closed range of real values that an input may take, its test and its text ("0..1"),
// shared by the readers of files, the command line and the dialogs' input boxes.
#pragma once

#include <string>

namespace lambro {

struct ValueRange {
    float low;
    float high;
};

// True when value lies in the range, ends included; a NaN lies in no range.
inline bool InRange(float value, ValueRange range) {
    return value >= range.low && value <= range.high;
}

// The range as the messages and the help name it: "0..1", "-10..10", "0.001..20".
std::string RangeText(ValueRange range);

// The message for a value outside its range: "<what> must lie in <range>".
std::string OutOfRangeMessage(const std::string& what, ValueRange range);

} // namespace lambro
