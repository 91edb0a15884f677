// Text files written in large blocks: a report or data file built line by line (CR LF ends)
// into a text in memory, written with a single call (a whole text) or block by block while
// the lines are built (a long file), instead of line by line.
#pragma once

#include "platform/dos_files.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace lambro {

// Appends line and its CR LF end to text.
void AppendLine(std::string& text, const std::string& line);
// The lines joined, each with its CR LF end.
std::string JoinedLines(const std::vector<std::string>& lines);

// Writes text as the whole file (created or overwritten) of a DOS name. False on failure.
bool WriteTextBlock(const std::string& dosName, const std::string& text);

// A file being written block by block: lines are added to text, and whenever it holds a
// block or more it is written and emptied, so that a long file never lies in memory whole.
// The blocks go to the file's temporary, which takes the file's place when it is closed.
constexpr std::size_t TextBlockSize = 256 * 1024;
struct TextBlockWriter {
    PendingFile file;
    std::string text;
};

// Opens the file of a DOS name, created or overwritten (append false) or appended to
// (created when missing). False when it cannot be opened.
bool OpenTextBlockWriter(TextBlockWriter& writer, const std::string& dosName, bool append);
// Writes the text when it holds a block or more.
void WriteFullBlock(TextBlockWriter& writer);
// Makes the lines of items first..last-1 and appends them, each with its end, to text.
using LineRange = std::function<void(std::string& text, std::size_t first, std::size_t last)>;
// Adds the lines of items 0..count-1 to the file in their order, made by lines. A long
// file is made in chunks of lines, every second one on a second thread while this thread
// makes the one before it, and written chunk by chunk: the same text in about half the
// time where two processors are free, and never more than two chunks in memory.
void AddLineRanges(TextBlockWriter& writer, std::size_t count, const LineRange& lines);
// Writes the rest and puts the file in place. False (the file as it was) when anything
// could not be written.
bool CloseTextBlockWriter(TextBlockWriter& writer);

} // namespace lambro
