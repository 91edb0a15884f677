#include "platform/dos_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace lambro {

namespace {

std::vector<std::string> SplitComponents(const std::string& name) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : name) {
        if (c == '\\' || c == '/') {
            if (!current.empty()) parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) parts.push_back(current);
    return parts;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The entry of dir whose name equals component without regard to case; an exact match wins.
std::string MatchComponent(const fs::path& dir, const std::string& component) {
    if (component == "." || component == "..") return component;
    std::error_code ec;
    if (fs::exists(dir / component, ec)) return component;
    fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec);
    if (ec) return component;
    for (const auto& entry : it) {
        std::string n = entry.path().filename().string();
        if (EqualNoCase(n, component)) return n;
    }
    return component;
}

bool WildcardFrom(const std::string& p, std::size_t pi, const std::string& s, std::size_t si) {
    while (pi < p.size()) {
        char pc = p[pi];
        if (pc == '*') {
            for (std::size_t k = si; k <= s.size(); ++k)
                if (WildcardFrom(p, pi + 1, s, k)) return true;
            return false;
        }
        if (si >= s.size()) return false;
        if (pc != '?' && std::tolower(static_cast<unsigned char>(pc)) !=
                             std::tolower(static_cast<unsigned char>(s[si])))
            return false;
        ++pi;
        ++si;
    }
    return si == s.size();
}

bool WriteLinesTo(const std::string& hostPath, const std::vector<std::string>& lines,
                  std::ios::openmode mode) {
    std::ofstream out(hostPath, std::ios::binary | mode);
    if (!out) return false;
    for (const auto& line : lines) out << line << "\r\n";
    out.flush();
    return static_cast<bool>(out);
}

} // namespace

std::string HostPath(const std::string& dosName) {
    if (!dosName.empty() && dosName[0] == '/') return dosName;
    fs::path result;
    for (const auto& component : SplitComponents(dosName)) {
        result /= MatchComponent(result, component);
    }
    return result.string();
}

bool FileExists(const std::string& dosName) {
    std::error_code ec;
    return fs::is_regular_file(HostPath(dosName), ec);
}

bool WildcardMatch(const std::string& pattern, const std::string& name) {
    return WildcardFrom(pattern, 0, name, 0);
}

std::vector<std::string> FindFiles(const std::string& dosPattern) {
    std::vector<std::string> parts = SplitComponents(dosPattern);
    std::vector<std::string> names;
    if (parts.empty()) return names;
    std::string pattern = parts.back();
    parts.pop_back();
    std::string dirName;
    if (!dosPattern.empty() && dosPattern[0] == '/') dirName = "/";
    for (std::size_t i = 0; i < parts.size(); ++i) dirName += (i ? "\\" : "") + parts[i];
    fs::path dir = dirName.empty() ? fs::path(".") : fs::path(HostPath(dirName));
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return names;
    for (const auto& entry : it) {
        std::error_code fec;
        if (!entry.is_regular_file(fec)) continue;
        std::string n = entry.path().filename().string();
        if (WildcardMatch(pattern, n)) names.push_back(n);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool ReadTextLines(const std::string& dosName, std::vector<std::string>& lines) {
    lines.clear();
    std::ifstream in(HostPath(dosName), std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > MaxTextLength) line.resize(MaxTextLength);
        lines.push_back(line);
    }
    return true;
}

bool WriteTextLines(const std::string& dosName, const std::vector<std::string>& lines) {
    return WriteLinesTo(HostPath(dosName), lines, std::ios::trunc);
}

bool WriteTextLinesSafely(const std::string& dosName, const std::vector<std::string>& lines) {
    std::string target = HostPath(dosName);
    std::string temp = target + ".new";
    if (!WriteLinesTo(temp, lines, std::ios::trunc)) {
        std::error_code ec;
        fs::remove(temp, ec);
        return false;
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool AppendTextLines(const std::string& dosName, const std::vector<std::string>& lines) {
    return WriteLinesTo(HostPath(dosName), lines, std::ios::app);
}

bool RemoveFile(const std::string& dosName) {
    std::error_code ec;
    return fs::remove(HostPath(dosName), ec) && !ec;
}

bool RenameFile(const std::string& fromDosName, const std::string& toDosName) {
    std::error_code ec;
    fs::rename(HostPath(fromDosName), HostPath(toDosName), ec);
    return !ec;
}

} // namespace lambro
