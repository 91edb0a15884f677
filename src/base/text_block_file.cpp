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

bool OpenTextBlockWriter(TextBlockWriter& w, const std::string& dosName, bool append) {
    w.file = std::fopen(HostPath(dosName).c_str(), append ? "ab" : "wb");
    w.failed = w.file == nullptr;
    w.text.clear();
    w.text.reserve(TextBlockSize + 4096);
    return w.file != nullptr;
}

void WriteFullBlock(TextBlockWriter& w) {
    if (w.text.size() < TextBlockSize) return;
    if (w.file && std::fwrite(w.text.data(), 1, w.text.size(), w.file) != w.text.size())
        w.failed = true;
    w.text.clear();
}

bool CloseTextBlockWriter(TextBlockWriter& w) {
    if (!w.file) return false;
    if (std::fwrite(w.text.data(), 1, w.text.size(), w.file) != w.text.size()) w.failed = true;
    if (std::fclose(w.file) != 0) w.failed = true;
    w.file = nullptr;
    w.text.clear();
    return !w.failed;
}

} // namespace lambro
