#include "base/text_block_file.h"

#include "platform/dos_files.h"

#include <cstdio>

namespace lambro {

namespace {

bool WriteBlock(const std::string& dosName, const std::string& text, const char* mode) {
    std::FILE* file = std::fopen(HostPath(dosName).c_str(), mode);
    if (!file) return false;
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

} // namespace

void AppendLine(std::string& text, const std::string& line) {
    text += line;
    text += "\r\n";
}

std::string JoinedLines(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const std::string& line : lines) size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& line : lines) AppendLine(text, line);
    return text;
}

bool WriteTextBlock(const std::string& dosName, const std::string& text) {
    return WriteBlock(dosName, text, "wb");
}

bool AppendTextBlock(const std::string& dosName, const std::string& text) {
    return WriteBlock(dosName, text, "ab");
}

} // namespace lambro
