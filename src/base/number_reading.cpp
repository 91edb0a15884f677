/*
 * Turns text from the program's files into whole numbers, reals and Singles, and builds the
 * messages about bad lines. Every real takes the same two steps: NumberPrefixLength measures how
 * far a decimal number reaches, then ConvertReal converts exactly that span with std::from_chars.
 * The whole-text readers (RealNumberOf, ReadSingle) demand that the span covers everything after
 * the leading blanks. The scanners (ScanRealNumber, ScanSingle) take the span at a position and
 * move the position behind it. No state is kept between calls.
 */
#include "base/number_reading.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/dos_files.h"

namespace lambro {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the longest prefix of text that is a decimal number: [+-] digits [. digits]
// [eE [+-] digits], with at least one digit in the mantissa. 0 when none.
std::size_t NumberPrefixLength(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    // A lone sign or point ("+", ".", "-.") holds no digit, so it is no number and the exponent is
    // not looked at.
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        std::size_t expDigits = 0;
        while (j < text.size() && IsDigit(text[j])) {
            ++j;
            ++expDigits;
        }
        // An e without digits after it ("2E", "2E+") stays outside the number, so "2E" has length
        // 1 and the whole-text readers reject it. For "1.5E+0000-1.6E+0000" the prefix is
        // "1.5E+0000" (9 characters), so the next number starts at the '-'.
        if (expDigits > 0) i = j;
    }
    return i;
}

std::optional<double> ConvertReal(std::string_view number) {
    // from_chars does not take a leading '+'.
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    double value = 0.0;
    auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec != std::errc() || result.ptr != number.data() + number.size()) {
        // Out of range: too large gives no number, too small is zero.
        if (result.ec == std::errc::result_out_of_range &&
            result.ptr == number.data() + number.size()) {
            // When the whole text was consumed but is out of range, a '-' right after the e counts
            // as too small and gives 0.0 ("1E-400"); any other failure, "1E400" included, gives
            // nothing.
            std::size_t e = number.find_first_of("eE");
            if (e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-')
                return 0.0;
        }
        return std::nullopt;
    }
    // Callers therefore only ever see finite doubles.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimSeparators(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<long> WholeNumberOf(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // An empty text or a bare sign is no number.
    if (text.empty()) return std::nullopt;
    long long value = 0;
    for (char c : text) {
        // Any character after the digits, a trailing blank included, makes the text no whole
        // number.
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
        // The loop stops once the value passes 2147483648, so any number of digits cannot overflow
        // long long; the bound is one above the positive limit because "-2147483648" needs it, and
        // "2147483648" passes here and is refused by the range check below.
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > 2147483647LL || value < -2147483648LL) return std::nullopt;
    return static_cast<long>(value);
}

std::optional<double> RealNumberOf(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    std::size_t length = NumberPrefixLength(text);
    // A length short of the text means something follows the number, such as a trailing blank or a
    // letter.
    if (length == 0 || length != text.size()) return std::nullopt;
    return ConvertReal(text);
}

bool ScanRealNumber(std::string_view text, std::size_t& pos, double& value) {
    std::size_t start = pos;
    while (start < text.size() && IsBlank(text[start])) ++start;
    if (start >= text.size()) return false;
    std::size_t length = NumberPrefixLength(text.substr(start));
    if (length == 0) return false;
    auto converted = ConvertReal(text.substr(start, length));
    if (!converted) return false;
    value = *converted;
    // pos moves only on success, so after a failure the caller is still at the blanks before the
    // text.
    pos = start + length;
    return true;
}

std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        std::size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) ++i;
        // Runs of blanks, and blanks at either end, give no empty words.
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

bool FitsSingle(double value) {
    // NaN fails isfinite and is refused as well.
    return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
}

SingleStatus ReadSingle(std::string_view text, float& value) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    std::size_t length = NumberPrefixLength(text);
    if (length == 0 || length != text.size()) return SingleStatus::NotANumber;
    auto number = ConvertReal(text);
    // A well-formed number that is too large or not finite is OutOfRange; NotANumber is kept for
    // texts that are not numbers at all.
    if (!number || !FitsSingle(*number)) return SingleStatus::OutOfRange;
    value = static_cast<float>(*number);
    return SingleStatus::Read;
}

SingleStatus ScanSingle(std::string_view text, std::size_t& pos, float& value) {
    std::size_t start = pos;
    while (start < text.size() && IsBlank(text[start])) ++start;
    if (start >= text.size()) return SingleStatus::NotANumber;
    std::size_t length = NumberPrefixLength(text.substr(start));
    if (length == 0) return SingleStatus::NotANumber;
    // Unlike ScanRealNumber, pos moves behind a well-formed number even when it is out of range,
    // so reading can go on with the next number.
    pos = start + length;
    auto number = ConvertReal(text.substr(start, length));
    if (!number || !FitsSingle(*number)) return SingleStatus::OutOfRange;
    value = static_cast<float>(*number);
    return SingleStatus::Read;
}

std::size_t FirstOverlongLine(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].size() > MaxTextLength) return i + 1;
    return 0;
}

std::string LineMessage(const std::string& file, std::size_t line, const std::string& reason) {
    return file + " line " + std::to_string(line) + ": " + reason;
}

} // namespace lambro
