// Text files written as one block: a report or data file built line by line (CR LF ends)
// into one text in memory, then written with a single call instead of line by line.
#pragma once

#include <string>
#include <vector>

namespace lambro {

// Appends line and its CR LF end to text.
void AppendLine(std::string& text, const std::string& line);
// The lines joined, each with its CR LF end.
std::string JoinedLines(const std::vector<std::string>& lines);

// Writes text as the whole file (created or overwritten) of a DOS name. False on failure.
bool WriteTextBlock(const std::string& dosName, const std::string& text);
// Appends text to the file of a DOS name, creating it when missing. False on failure.
bool AppendTextBlock(const std::string& dosName, const std::string& text);

} // namespace lambro
