#include "base/text_format.h"

#include "platform/system_clock.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace lambro {

namespace {

// The longest number form: longer forms are cut to it, as the fixed-size buffers of the
// program's first number forms cut them.
constexpr std::size_t LongestFixed = 399;
constexpr std::size_t LongestIntField = 63;

// The program's integers are 16 bits wide.
int Int16(int n) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(n)); }

// digits right-aligned in width blanks, the whole cut to longest characters.
void AppendAligned(std::string& out, const char* digits, std::size_t length, int width,
                   std::size_t longest) {
    std::size_t field = width < 0 ? 0 : static_cast<std::size_t>(width);
    if (field > length) {
        std::size_t blanks = std::min(field - length, longest);
        out.append(blanks, ' ');
        out.append(digits, std::min(length, longest - blanks));
    } else {
        out.append(digits, std::min(length, longest));
    }
}

// The fixed form of x with more digits than a small buffer holds (huge numbers or many
// decimals).
void AppendLongFixed(std::string& out, double x, int width, int decimals) {
    std::string digits(330 + static_cast<std::size_t>(decimals), '\0');
    auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), x,
                                   std::chars_format::fixed, decimals);
    std::size_t length = ec == std::errc() ? static_cast<std::size_t>(end - digits.data()) : 0;
    AppendAligned(out, digits.data(), length, width, LongestFixed);
}

// Two digits of v < 100 written backwards before p; the new start returned.
inline char* PutTwoDigits(char* p, std::uint64_t v) {
    static constexpr char Pairs[] = "00010203040506070809101112131415161718192021222324252627282930"
                                    "31323334353637383940414243444546474849505152535455565758596061"
                                    "62636465666768697071727374757677787980818283848586878889909192"
                                    "93949596979899";
    p -= 2;
    p[0] = Pairs[2 * v];
    p[1] = Pairs[2 * v + 1];
    return p;
}

// The decimal digits of v (at least one) written backwards before p; the new start returned.
inline char* PutDigits(char* p, std::uint64_t v) {
    for (; v >= 100; v /= 100) p = PutTwoDigits(p, v % 100);
    if (v >= 10) return PutTwoDigits(p, v);
    *--p = static_cast<char>('0' + v);
    return p;
}

// The fixed form of x with decimals <= 9 written backwards so that it ends at end (with
// room for 32 characters before it: at most 31 are written); its first character returned, or null
// when x is not finite or too large for this path. The digits are those of the exact binary value
// rounded halves to even, as printf writes them: x = m 2^e, and m 10^decimals is divided by 2^-e
// with the remainder deciding the last digit.
char* ExactFixed(char* end, double x, int decimals) {
    static constexpr std::uint64_t Powers[10] = {1,      10,      100,      1000,      10000,
                                                 100000, 1000000, 10000000, 100000000, 1000000000};
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    const int biased = static_cast<int>(bits >> 52 & 0x7ff);
    if (biased == 0x7ff || decimals > 9) return nullptr;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t m = biased == 0 ? fraction : fraction | std::uint64_t{1} << 52;
    const int e = biased == 0 ? -1074 : biased - 1075;
    using Wide = unsigned __int128;
    Wide wide;
    if (e >= 0) {
        if (e > 10) return nullptr;
        wide = static_cast<Wide>(m << e) * Powers[decimals];
    } else if (-e > 120) {
        wide = 0; // below 2^-67: rounds to zero at nine decimals
    } else {
        const int shift = -e;
        const Wide product = static_cast<Wide>(m) * Powers[decimals];
        wide = product >> shift;
        const Wide rest = product & ((Wide{1} << shift) - 1), half = Wide{1} << (shift - 1);
        if (rest > half || (rest == half && (wide & 1) != 0)) ++wide;
    }
    if (wide >> 64 != 0) return nullptr;
    std::uint64_t q = static_cast<std::uint64_t>(wide);
    char* p = end;
    int fractionDigits = decimals;
    for (; fractionDigits >= 2; fractionDigits -= 2, q /= 100) p = PutTwoDigits(p, q % 100);
    if (fractionDigits == 1) {
        *--p = static_cast<char>('0' + q % 10);
        q /= 10;
    }
    if (decimals > 0) *--p = '.';
    p = PutDigits(p, q);
    if (bits >> 63 != 0) *--p = '-';
    return p;
}

// The decimal digits of n written backwards so that they end at end (room for 20
// characters before it); the first character returned.
char* IntegerBackward(char* end, long n) {
    std::uint64_t v = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    char* p = PutDigits(end, v);
    if (n < 0) *--p = '-';
    return p;
}

// Forms of up to Short characters are written backwards into a Scratch buffer ending at
// its middle, so that whole blocks of Short characters can be copied from it.
constexpr std::size_t Short = 32;
struct Scratch {
    char bytes[2 * Short];
    char* End() { return bytes + Short; }
};

// text (within a Scratch, at most Short characters) right-aligned in width blanks at out,
// which has room for NumberFormRoom characters; the end returned. Blanks and digits are
// copied as whole blocks, the part beyond the form is overwritten later or left unused.
char* PutAligned(char* out, const char* text, const char* end, int width) {
    static constexpr char Blanks[Short + 1] = "                                ";
    long length = end - text, blanks = width - length;
    if (blanks > static_cast<long>(Short)) {
        std::memset(out, ' ', static_cast<std::size_t>(blanks));
        out += blanks;
    } else if (blanks > 0) {
        std::memcpy(out, Blanks, Short);
        out += blanks;
    }
    std::memcpy(out, text, Short);
    return out + length;
}

} // namespace

void AppendIntText(std::string& out, int n) {
    char digits[8];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, Int16(n));
    out.append(digits, end);
}

void AppendFixedText(std::string& out, double x, int width, int decimals) {
    if (decimals < 0) decimals = 0;
    char digits[96];
    char* end = digits + sizeof digits;
    if (const char* start = ExactFixed(end, x, decimals))
        return AppendAligned(out, start, static_cast<std::size_t>(end - start), width,
                             LongestFixed);
    auto [last, ec] =
        std::to_chars(digits, digits + sizeof digits, x, std::chars_format::fixed, decimals);
    if (ec != std::errc()) return AppendLongFixed(out, x, width, decimals);
    AppendAligned(out, digits, static_cast<std::size_t>(last - digits), width, LongestFixed);
}

void AppendIntFieldText(std::string& out, long n, int width) {
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
    AppendAligned(out, digits, static_cast<std::size_t>(end - digits), width, LongestIntField);
}

char* PutIntText(char* out, int n) {
    Scratch digits;
    return PutAligned(out, IntegerBackward(digits.End(), Int16(n)), digits.End(), 0);
}

char* PutFixedText(char* out, double x, int width, int decimals) {
    Scratch digits;
    char* end = digits.End();
    const char* start = ExactFixed(end, x, decimals < 0 ? 0 : decimals);
    if (!start || width > static_cast<int>(LongestFixed)) { // long or unusual forms
        std::string text;
        AppendFixedText(text, x, width, decimals);
        return std::copy(text.begin(), text.end(), out);
    }
    return PutAligned(out, start, end, width);
}

char* PutIntFieldText(char* out, long n, int width) {
    if (width > static_cast<int>(LongestIntField)) {
        std::string text;
        AppendIntFieldText(text, n, width);
        return std::copy(text.begin(), text.end(), out);
    }
    Scratch digits;
    return PutAligned(out, IntegerBackward(digits.End(), n), digits.End(), width);
}

std::string IntToText(int n) {
    std::string text;
    AppendIntText(text, n);
    return text;
}

std::string IntToTextSp(int n) {
    std::string text;
    AppendIntText(text, n);
    text += ' ';
    return text;
}

std::string FixedText(double x, int width, int decimals) {
    std::string text;
    AppendFixedText(text, x, width, decimals);
    return text;
}

std::string IntFieldText(long n, int width) {
    std::string text;
    AppendIntFieldText(text, n, width);
    return text;
}

std::string RealToText(double x, int width, int decimals) {
    return TrimBlanks(FixedText(x, width, decimals));
}

std::string RealToTextSp(double x, int width, int decimals) {
    std::string text = RealToText(x, width, decimals);
    text += ' ';
    return text;
}

std::string ScientificText(double x) {
    // "5.00000000000000e-01" from the digits; then "E", the exponent's sign and four digits.
    char digits[48];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, x < 0 ? -x : x,
                                   std::chars_format::scientific, 14);
    std::string text(digits, end);
    std::size_t e = text.find('e');
    if (e == std::string::npos || e + 2 >= text.size()) return UpperText(text); // INF, NAN
    int exponent = std::atoi(text.c_str() + e + 2);
    char tail[8] = {'E',
                    text[e + 1],
                    static_cast<char>('0' + exponent / 1000 % 10),
                    static_cast<char>('0' + exponent / 100 % 10),
                    static_cast<char>('0' + exponent / 10 % 10),
                    static_cast<char>('0' + exponent % 10)};
    return (x < 0 ? "-" : " ") + text.substr(0, e) + std::string(tail, 6);
}

std::string TripleText(int a, int b, int c) { return IntToText(a) + IntToText(b) + IntToText(c); }

std::string TripleTextSpaced(int a, int b, int c) {
    return IntToText(a) + " " + IntToText(b) + " " + IntToText(c);
}

std::string TerminalLine(const std::string& message) {
    std::string line;
    bool broken = false; // inside a run of line breaks and the blanks around them
    for (const char ch : message) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\n' || ch == '\r') {
            while (!line.empty() && line.back() == ' ') line.pop_back();
            broken = true;
            continue;
        }
        if (broken && (ch == ' ' || ch == '\t')) continue;
        if (broken) line += ' ';
        broken = false;
        if (byte < 0x20 || byte == 0x7F) {
            static const char* digits = "0123456789abcdef";
            line += "\\x";
            line += digits[byte >> 4];
            line += digits[byte & 15];
        } else {
            line += ch;
        }
    }
    return line;
}

std::string TrimBlanks(const std::string& s) {
    std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    std::size_t last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

std::string UpperText(const std::string& s) {
    std::string r = s;
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

std::string ReplaceAll(std::string s, const std::string& find, const std::string& repl) {
    if (find.empty()) return s;
    // A replacement that holds the text it replaces would never end; it is done once
    // per occurrence from left to right instead.
    if (repl.find(find) != std::string::npos) {
        std::string out;
        std::size_t pos = 0, hit;
        while ((hit = s.find(find, pos)) != std::string::npos) {
            out += s.substr(pos, hit - pos) + repl;
            pos = hit + find.size();
        }
        return out + s.substr(pos);
    }
    std::size_t hit;
    while ((hit = s.find(find)) != std::string::npos) s.replace(hit, find.size(), repl);
    return s;
}

std::string TwoDigitText(int n) {
    std::string t = IntToText(n);
    return t.size() == 1 ? "0" + t : t;
}

std::string TimeStamp(int maxLength) {
    DateTime now = CurrentDateTime();
    std::string s = "(" + TwoDigitText(now.hour) + ":" + TwoDigitText(now.minute) + "/" +
                    IntToText(now.day) + "." + IntToText(now.month) + "." +
                    std::to_string(now.year) + ")";
    if (maxLength >= 0 && s.size() > static_cast<std::size_t>(maxLength)) s.resize(maxLength);
    return s;
}

void SortNames(std::vector<std::string>& list, int n) {
    if (n > static_cast<int>(list.size())) n = static_cast<int>(list.size());
    for (int i = 0; i < n - 1; ++i)
        for (int j = i + 1; j < n; ++j)
            if (list[i] > list[j]) std::swap(list[i], list[j]);
}

} // namespace lambro
