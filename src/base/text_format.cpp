#include "base/text_format.h"

#include "platform/system_clock.h"

#include <cstdio>
#include <cstdlib>

namespace lambro {

std::string IntToText(int n) {
    auto v = static_cast<std::int16_t>(static_cast<std::uint16_t>(n));
    return std::to_string(static_cast<int>(v));
}

std::string IntToTextSp(int n) { return IntToText(n) + " "; }

std::string FixedText(double x, int width, int decimals) {
    if (decimals < 0) decimals = 0;
    if (width < 0) width = 0;
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, x);
    return buffer;
}

std::string IntFieldText(long n, int width) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%*ld", width < 0 ? 0 : width, n);
    return buffer;
}

void AppendIntText(std::string& out, int n) { out += IntToText(n); }
void AppendFixedText(std::string& out, double x, int width, int decimals) {
    out += FixedText(x, width, decimals);
}
void AppendIntFieldText(std::string& out, long n, int width) { out += IntFieldText(n, width); }

std::string RealToText(double x, int width, int decimals) {
    return TrimBlanks(FixedText(x, width, decimals));
}

std::string RealToTextSp(double x, int width, int decimals) {
    return RealToText(x, width, decimals) + " ";
}

std::string ScientificText(double x) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14E", x < 0 ? -x : x); // "5.00000000000000E-01"
    std::string text = buffer;
    std::size_t e = text.find('E');
    if (e == std::string::npos || e + 2 >= text.size()) return text; // not a finite number
    int exponent = std::atoi(text.c_str() + e + 2);
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%04d", text[e + 1], exponent);
    return (x < 0 ? "-" : " ") + text.substr(0, e) + tail;
}

std::string TripleText(int a, int b, int c) { return IntToText(a) + IntToText(b) + IntToText(c); }

std::string TripleTextSpaced(int a, int b, int c) {
    return IntToText(a) + " " + IntToText(b) + " " + IntToText(c);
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
