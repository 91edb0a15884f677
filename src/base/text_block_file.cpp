#include "base/text_block_file.h"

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

bool OpenTextBlockWriter(TextBlockWriter& w, const std::string& dosName, bool append) {
    w.text.clear();
    w.text.reserve(TextBlockSize + 4096);
    return OpenPendingFile(w.file, dosName, append);
}

void WriteFullBlock(TextBlockWriter& w) {
    if (w.text.size() < TextBlockSize) return;
    if (PendingFileIsOpen(w.file))
        w.file.out.write(w.text.data(), static_cast<std::streamsize>(w.text.size()));
    w.text.clear();
}

bool CloseTextBlockWriter(TextBlockWriter& w) {
    if (!PendingFileIsOpen(w.file)) {
        DiscardPendingFile(w.file);
        return false;
    }
    w.file.out.write(w.text.data(), static_cast<std::streamsize>(w.text.size()));
    w.text.clear();
    return CommitPendingFile(w.file);
}

} // namespace lambro
