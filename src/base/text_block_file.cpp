#include "base/text_block_file.h"

#include "platform/dos_files.h"

namespace lambro {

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
    return WriteFileBytes(dosName, text);
}

bool AppendTextBlock(const std::string& dosName, const std::string& text) {
    return AppendFileBytes(dosName, text);
}

} // namespace lambro
