// DOS-style file names on the host: the program names its files the DOS way
// ("CELL\QUARTZ.CEL", "system\lb.sgr"); these functions map such a name onto a host
// file under the working directory, matching every component without regard to case,
// and read and write text files as CR LF lines.
#pragma once

#include <string>
#include <vector>

namespace lambro {

// Longest text the program keeps; longer lines read from files are cut to it.
constexpr std::size_t MaxTextLength = 255;

// Host path of a DOS name: "\" and "/" separate components, each component is matched
// case-insensitively against what exists; components that do not exist are kept as
// written (so a new file is created with the name as written). An absolute host path
// ("/tmp/x") is returned unchanged.
std::string HostPath(const std::string& dosName);

// True when the name maps onto an existing regular file.
bool FileExists(const std::string& dosName);

// Names (not paths) of the regular files in the directory of a DOS pattern whose last
// component may hold "*" and "?" ("CELL\*.CEL"), matched case-insensitively, sorted by
// byte value. An empty list when the directory does not exist.
std::vector<std::string> FindFiles(const std::string& dosPattern);

// Case-insensitive DOS wildcard match of a bare name ("*" any run, "?" one character).
bool WildcardMatch(const std::string& pattern, const std::string& name);

// Reads a text file as lines, accepting LF or CR LF ends; a line longer than 255
// characters keeps its first 255. False (and no lines) when the file cannot be opened.
bool ReadTextLines(const std::string& dosName, std::vector<std::string>& lines);

// Writes lines with CR LF ends, creating or overwriting the file. False on failure.
bool WriteTextLines(const std::string& dosName, const std::vector<std::string>& lines);

// Writes lines through a temporary file beside the target and renames it over the
// target, so that a failure mid-write never loses the old file. False on failure.
bool WriteTextLinesSafely(const std::string& dosName, const std::vector<std::string>& lines);

// Appends lines with CR LF ends, creating the file when missing. False on failure.
bool AppendTextLines(const std::string& dosName, const std::vector<std::string>& lines);

// Deletes a file; false when it did not exist or could not be deleted.
bool RemoveFile(const std::string& dosName);

// Renames (moves) a file over another; false on failure.
bool RenameFile(const std::string& fromDosName, const std::string& toDosName);

} // namespace lambro
