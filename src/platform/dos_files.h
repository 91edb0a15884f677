// DOS-style file names on the host: the program names its files the DOS way
// ("CELL\QUARTZ.CEL", "system\lb.sgr"); these functions map such a name onto a host
// file under the working directory, matching every component without regard to case,
// and read and write text files as CR LF lines.
#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lambro {

// Longest text the program keeps; longer lines read from files are cut to it.
constexpr std::size_t MaxTextLength = 255;

// Host path of a DOS name: "\" and "/" separate components, each component is matched
// case-insensitively against what exists; components that do not exist are kept as
// written (so a new file is created with the name as written). An absolute host path
// ("/tmp/x") is returned unchanged.
std::string HostPath(const std::string& dosName);

// The file-name part of a name: what follows its last "\" or "/" ("CELL\..\x.cel" gives
// "x.cel"); the whole name when it has neither.
std::string FileNamePart(const std::string& name);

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

// As ReadTextLines, but every line is kept whole however long it is, so that a reader can
// refuse a line it cannot hold instead of reading a shortened one.
bool ReadWholeTextLines(const std::string& dosName, std::vector<std::string>& lines);

// The lines of a table the program only reads (the space-group and form-factor tables), as
// ReadWholeTextLines reads them; null when the file cannot be read.
std::shared_ptr<const std::vector<std::string>> ReadTableLines(const std::string& dosName);
// From now on this process, and the worker processes it starts, keep the tables read: each
// is read once and again only when the file has changed (another file, size or time of
// change). For many structures in one run; a process that may see a table rewritten within
// the resolution of the file times (a test, a harness) reads it every time.
void KeepTableReads();

// ---------------------------------------------------------------------------------------
// Writing. Every file the program writes goes through these: the content goes to a
// temporary file beside the target ("<target>.<process number>.tmp") and is renamed over
// the target only when all of it has been written. A write that fails (a full disk, a
// directory or a write-protected file in the way, a missing directory) leaves the old file
// as it was, or none, and no temporary file behind. A symbolic link keeps its place: the
// file it names is replaced.
// ---------------------------------------------------------------------------------------

// Reads the whole file as bytes (the staged content of a held write). False on failure.
bool ReadFileBytes(const std::string& dosName, std::string& bytes);

// Writes lines with CR LF ends, creating or replacing the file. False on failure.
bool WriteTextLines(const std::string& dosName, const std::vector<std::string>& lines);

// Appends lines with CR LF ends, creating the file when missing: the old content and the
// new lines are written to the temporary file together. False on failure.
bool AppendTextLines(const std::string& dosName, const std::vector<std::string>& lines);

// Writes the bytes exactly, creating or replacing the file. False on failure.
bool WriteFileBytes(const std::string& dosName, std::string_view bytes);

// A file written piece by piece (a PostScript page): `out` writes to the temporary file
// until CommitPendingFile puts it in place.
struct PendingFile {
    std::string dos_name;  // the name as the program gave it
    std::string target;    // host path of the file being written
    std::string temporary; // host path of the temporary beside it
    std::ofstream out;
};

// Opens the temporary for the file; false when the target cannot be replaced (a
// directory or a write-protected file) or the temporary cannot be created. With append,
// the temporary starts with the file's present content (a file being appended to).
bool OpenPendingFile(PendingFile& file, const std::string& dosName, bool append = false);
// True while a temporary is open.
bool PendingFileIsOpen(const PendingFile& file);
// Closes the temporary and renames it over the target. False when any write, the close or
// the rename failed; the temporary is then removed and the target left as it was.
bool CommitPendingFile(PendingFile& file);
// Closes and removes the temporary; the target stays as it was.
void DiscardPendingFile(PendingFile& file);

// Files that take their place together or not at all (the outputs of one lambro-batch
// run): each is staged in its temporary while writes are held (HoldWrites, below);
// CommitFileGroup renames them all over their targets, and when one rename fails puts every
// target back as it was.
struct FileGroup {
    struct Staged {
        std::string dos_name;
        std::string target;
        std::string temporary;
    };
    std::vector<Staged> staged;
};

// Puts every staged file in place. False when one could not be; failedDosName then names
// it, every target is as it was before and no temporary is left.
bool CommitFileGroup(FileGroup& group, std::string& failedDosName);
// Removes every staged temporary; the targets stay as they were.
void DiscardFileGroup(FileGroup& group);

// Holds every write in group (nullptr: no longer): while a group is held, a file written
// completely stays in its temporary and is staged in the group instead of taking its
// place, and reading or appending to its name sees the staged content. CommitFileGroup
// then puts them all in place, DiscardFileGroup drops them (lambro-batch, whose run
// leaves every file as it was when any step fails).
void HoldWrites(FileGroup* group);

// Deletes a file; false when it did not exist or could not be deleted.
bool RemoveFile(const std::string& dosName);

// Renames (moves) a file over another; false on failure.
bool RenameFile(const std::string& fromDosName, const std::string& toDosName);

} // namespace lambro
