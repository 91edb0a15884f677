// The one list of file names shared by the file chooser and the file list of the report
// viewer and cell editor: up to 150 names (without directory), filled by a directory search.
#pragma once

#include <array>
#include <string>

namespace lambro {

constexpr int MaxListedFiles = 150;

// CellFileList[0 .. CellFileCount - 1] are the names found by the last search (the
// program's numbering 1..CellFileCount maps onto index number - 1).
extern std::array<std::string, MaxListedFiles> CellFileList;
extern int CellFileCount;

// Fills the list with the names of the files matching a DOS pattern ("CELL\*.CEL"), in
// ascending order of their bytes; of more than 150 matching files the first 150 in that
// order are kept. Names are kept whole. Returns the count.
int ListMatchingFiles(const std::string& dosPattern);

} // namespace lambro
