// Small text-file operations of the viewer, the editor and the simulation screen: copy a
// file, delete it if present, replace one line, read one line. Names are DOS-style; lines
// are at most 255 characters and written with CR LF. A file-system failure is named in the
// error box and the operation is abandoned.
#pragma once

#include <string>

namespace lambro {

// Copies source line by line to destination (created or overwritten). A missing source:
// error box "<source> does not exist", nothing copied.
void CopyTextFile(const std::string& source, const std::string& destination);
// Deletes the file when it exists; otherwise nothing, reported nowhere.
void DeleteIfExists(const std::string& name);
// Rewrites the file with its line n (from 1) replaced by newLine, through the scratch file
// "tmp.tmp"; an n of 0 or beyond the last line rewrites the file unchanged.
void ReplaceLine(int n, const std::string& fileName, const std::string& newLine);
// Line n (from 1; 0 reads line 1) of the file, or "" when the file has fewer lines.
std::string ReadLineAt(const std::string& fileName, int n);

} // namespace lambro
