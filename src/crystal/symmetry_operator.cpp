#include "crystal/symmetry_operator.h"

#include <cmath>
#include <string_view>

#include "base/number_reading.h"

namespace lambro {

namespace {

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// Adds one coordinate to value: once with "+" for " L" or "+L", once with "-" for "-L";
// each of the three texts is looked for once.
void AddLetterTerm(const std::string& t, char letter, float coordinate, float& value) {
    const char blank[3] = {' ', letter, '\0'};
    const char plus[3] = {'+', letter, '\0'};
    const char minus[3] = {'-', letter, '\0'};
    if (Contains(t, blank) || Contains(t, plus)) value = value + coordinate;
    if (Contains(t, minus)) value = value - coordinate;
}

// The translation of an expression: the four characters from two before the first "/",
// trimmed at the front to a digit 1-9 or a sign and at the end to a digit 1-9, read as
// numerator "/" denominator. 0 when that does not leave a fraction of two numbers.
float Translation(const std::string& t) {
    std::size_t slash = t.find('/');
    if (slash == std::string::npos) return 0;
    std::size_t start = slash >= 2 ? slash - 2 : 0;
    std::string_view part(t);
    part = part.substr(start, slash + 2 - start);
    auto startsWell = [](char c) { return (c >= '1' && c <= '9') || c == '+' || c == '-'; };
    auto endsWell = [](char c) { return c >= '1' && c <= '9'; };
    while (!part.empty() && !startsWell(part.front())) part.remove_prefix(1);
    while (!part.empty() && !endsWell(part.back())) part.remove_suffix(1);
    std::size_t cut = part.find('/');
    if (cut == std::string_view::npos) return 0;
    auto numerator = RealNumberOf(part.substr(0, cut));
    auto denominator = RealNumberOf(part.substr(cut + 1));
    if (!numerator || !denominator || *denominator == 0) return 0;
    return static_cast<float>(*numerator) / static_cast<float>(*denominator);
}

} // namespace

float ReduceToUnitCell(float value) {
    if (value < 0) value = (value - std::trunc(value)) + 1.0f;
    if (value >= 1) value = value - std::trunc(value);
    if (value == 0) value = 0; // -0 is the origin as well
    return value;
}

float EvaluateExpression(const std::string& expression, float x, float y, float z) {
    const std::string t = " " + expression + " ";
    float value = 0;
    AddLetterTerm(t, 'X', x, value);
    AddLetterTerm(t, 'Y', y, value);
    AddLetterTerm(t, 'Z', z, value);
    value = value + Translation(t);
    return value;
}

FractionalPoint ApplyOperator(const std::string& ex, const std::string& ey, const std::string& ez,
                              float x, float y, float z) {
    return {ReduceToUnitCell(EvaluateExpression(ex, x, y, z)),
            ReduceToUnitCell(EvaluateExpression(ey, x, y, z)),
            ReduceToUnitCell(EvaluateExpression(ez, x, y, z))};
}

std::optional<std::array<std::string, 3>> SplitOperator(const std::string& line) {
    std::size_t first = line.find(',');
    if (first == std::string::npos) return std::nullopt;
    std::size_t second = line.find(',', first + 1);
    if (second == std::string::npos) return std::nullopt;
    return std::array<std::string, 3>{
        line.substr(0, first), line.substr(first + 1, second - first - 1), line.substr(second + 1)};
}

} // namespace lambro
