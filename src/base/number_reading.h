// Reading numbers out of the program's text files (cell files, tables, configuration):
// free-format decimal numbers separated by blanks, converted the strict way, so that a
// text that is not a number is recognised as such and the caller can give it its value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lambro {

// True for the characters that separate numbers in the program's files (blank and tab).
bool IsBlank(char c);

// The text without leading and trailing blanks.
std::string_view TrimSeparators(std::string_view text);

// The whole number a text holds: leading blanks are skipped, then an optional sign and
// digits must make up the rest of the text ("14 " with its trailing blank is not a whole
// number). Nothing when it is not one or lies outside -2147483648..2147483647.
std::optional<long> WholeNumberOf(std::string_view text);

// The real number a text holds: leading blanks are skipped, then an optional sign, digits
// with an optional decimal point ("1.5", ".5", "2.") and an optional exponent ("1E-3")
// must make up the rest of the text. Nothing when it is not a finite number.
std::optional<double> RealNumberOf(std::string_view text);

// Reads the real number that starts at pos after blanks and advances pos behind it.
// The number ends where the longest prefix that forms a number ends, so two numbers
// written without a blank between them ("1.5E+0000-1.6E+0000") are read one by one.
// False (pos unchanged) when no number starts there.
bool ScanRealNumber(std::string_view text, std::size_t& pos, double& value);

// The blank-separated words of a text, in order.
std::vector<std::string_view> SplitWords(std::string_view text);

// True when a real number read from a file can be held as a Single: its magnitude is at
// most the largest Single (about 3.4E38). Smaller magnitudes than the smallest Single
// simply round towards 0.
bool FitsSingle(double value);

// How a text reads as a Single: a number that fits, no number at all, or a well-formed
// number too large for a Single ("1E39", "1E999").
enum class SingleStatus { Read, NotANumber, OutOfRange };

// Reads the whole text (leading blanks skipped) as RealNumberOf does, into a Single.
SingleStatus ReadSingle(std::string_view text, float& value);

// Reads the number that starts at pos as ScanRealNumber does, into a Single; pos moves
// behind it unless it is no number.
SingleStatus ScanSingle(std::string_view text, std::size_t& pos, float& value);

// The number (counting from 1) of the first line longer than the 255 characters a reader
// keeps; 0 when there is none.
std::size_t FirstOverlongLine(const std::vector<std::string>& lines);

// The reason given for such a line.
inline constexpr const char* OverlongLineReason = "longer than 255 characters";

// The form of every message about one line of an input file: "<file> line <n>: <reason>".
std::string LineMessage(const std::string& file, std::size_t line, const std::string& reason);

} // namespace lambro
