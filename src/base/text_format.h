// Number and text forms of the screens, reports and files: integers and reals as texts
// without leading blanks, index triples, blanks trimmed, upper case, replacements, the
// time stamp, and the sorting of short file-name lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lambro {

// Decimal text of a 16-bit integer ("-32768"); the value is taken modulo 2^16 as a
// signed 16-bit number, as the program's integers are.
std::string IntToText(int n);
// IntToText followed by one blank.
std::string IntToTextSp(int n);

// x with the given decimals, right-aligned in width and stripped of its leading blanks
// (so width has no visible effect): RealToText(0.5, 8, 2) is "0.50".
std::string RealToText(double x, int width, int decimals);
// RealToText followed by one blank.
std::string RealToTextSp(double x, int width, int decimals);

// x with the given decimals right-aligned in a field of width characters, kept wider
// when the number needs more room (the w:d form of reports and files).
std::string FixedText(double x, int width, int decimals);
// n right-aligned in a field of width characters, wider when needed.
std::string IntFieldText(long n, int width);

// The forms of IntToText, FixedText and IntFieldText appended to a text being built (a line
// or a whole file), with the same characters and no temporary texts.
void AppendIntText(std::string& out, int n);
void AppendFixedText(std::string& out, double x, int width, int decimals);
void AppendIntFieldText(std::string& out, long n, int width);

// The same forms written into a buffer the caller has made ready, for lines built without
// a text per number: out needs room for NumberFormRoom characters (the longest form and a
// margin that may be written over beyond its end). Each returns the end of its form.
constexpr std::size_t NumberFormRoom = 440;
char* PutIntText(char* out, int n);
char* PutFixedText(char* out, double x, int width, int decimals);
char* PutIntFieldText(char* out, long n, int width);

// x in the 23-character scientific form of the configuration file: a blank (or "-"), one
// digit, ".", 14 digits, "E", the exponent's sign and four digits: " 5.00000000000000E-0001".
std::string ScientificText(double x);

// The three integers' texts joined with nothing between them: 1, -1, 3 give "1-13".
std::string TripleText(int a, int b, int c);
// The three integers' texts joined with single blanks: "1 -1 3".
std::string TripleTextSpaced(int a, int b, int c);

// s without leading and trailing blanks (code 32 only).
std::string TrimBlanks(const std::string& s);

// A message as a terminal line: line breaks (with the blanks around them) become one blank,
// other control characters (a file's bytes that could move the cursor or set the terminal's
// title) are shown as \xNN; everything else stays (the DOS names' backslashes too).
std::string TerminalLine(const std::string& message);
// s with a-z replaced by A-Z, everything else unchanged.
std::string UpperText(const std::string& s);
// While find occurs in s, its first occurrence is replaced by repl (search restarts
// from the beginning each time). An empty find leaves s unchanged.
std::string ReplaceAll(std::string s, const std::string& find, const std::string& repl);
// Decimal text of n with a "0" in front when it has one digit: 0 -> "00", 12 -> "12".
std::string TwoDigitText(int n);
// "(hh:mm/day.month.year)" from the system clock, cut to maxLength characters.
std::string TimeStamp(int maxLength);

// Sorts the first n entries of list into ascending order by character codes with the
// plain exchange sort (a prefix sorts before the longer name). n is clamped to the list.
void SortNames(std::vector<std::string>& list, int n);

} // namespace lambro
