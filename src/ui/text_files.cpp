// Copy, delete, replace a line, read a line.
#include "ui/text_files.h"
#include "platform/dos_files.h"
#include "ui/message_boxes.h"

#include <vector>

namespace lambro {

namespace {

// One fixed name in the current directory, so each ReplaceLine call overwrites the previous
// scratch file.
const char* const ScratchFile = "tmp.tmp";

} // namespace

void CopyTextFile(const std::string& source, const std::string& destination) {
    std::vector<std::string> lines;
    // An unreadable file is reported as missing too.
    if (!FileExists(source) || !ReadTextLines(source, lines)) {
        ShowError(source + " does not exist");
        return;
    }
    if (!WriteTextLines(destination, lines)) ShowError(destination + " cannot be written");
}

void DeleteIfExists(const std::string& name) {
    if (FileExists(name)) RemoveFile(name);
}

void ReplaceLine(int n, const std::string& fileName, const std::string& newLine) {
    std::vector<std::string> lines;
    if (!FileExists(fileName) || !ReadTextLines(fileName, lines)) {
        ShowError(fileName + " does not exist");
        return;
    }
    // A line number outside 1..size leaves the lines unchanged, yet the file is still rewritten;
    // the new line is cut to MaxTextLength characters.
    if (n >= 1 && n <= static_cast<int>(lines.size()))
        lines[static_cast<std::size_t>(n - 1)] = newLine.substr(0, MaxTextLength);
    // On failure the scratch file is removed and the original file is left untouched.
    if (!WriteTextLines(ScratchFile, lines)) {
        RemoveFile(ScratchFile);
        ShowError(std::string(ScratchFile) + " cannot be written");
        return;
    }
    // The scratch file takes the old file's place in one step, so nothing is lost midway.
    if (!RenameFile(ScratchFile, fileName)) {
        RemoveFile(ScratchFile);
        ShowError(fileName + " cannot be replaced");
    }
}

std::string ReadLineAt(const std::string& fileName, int n) {
    std::vector<std::string> lines;
    if (!FileExists(fileName) || !ReadTextLines(fileName, lines)) {
        ShowError(fileName + " does not exist");
        return "";
    }
    // n below 1 reads the first line; n past the end gives an empty string, indistinguishable from
    // an empty line.
    const int index = n < 1 ? 0 : n - 1;
    return index < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(index)] : "";
}

} // namespace lambro
