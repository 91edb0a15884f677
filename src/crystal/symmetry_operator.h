// Symmetry operators as the space-group table writes them: a line of three coordinate
// expressions such as "-X,Y+1/2,-Z+1/2", applied to a fractional position.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace lambro {

struct FractionalPoint {
    float x = 0, y = 0, z = 0;
};

// A coordinate reduced into [0, 1): a negative value becomes frac(value) + 1, then a value
// of 1 or more becomes frac(value).
float ReduceToUnitCell(float value);

// The value of one coordinate expression at (x, y, z), not yet reduced: upper-case X, Y
// and Z count with their sign, and the first fraction p/q (one-digit numerator with an
// optional sign, one-digit denominator) is added.
float EvaluateExpression(const std::string& expression, float x, float y, float z);

// ApplyOperator: the three expressions of one operator evaluated at (x, y, z), each
// reduced into [0, 1).
FractionalPoint ApplyOperator(const std::string& ex, const std::string& ey, const std::string& ez,
                              float x, float y, float z);

// The three expressions of an operator line: split at its first two commas, the third is
// the rest of the line. Nothing when the line has fewer than two commas.
std::optional<std::array<std::string, 3>> SplitOperator(const std::string& line);

} // namespace lambro
