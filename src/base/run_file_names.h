// The check that the files of a run keep apart: no output of a run may be one of its inputs
// (the cell file, a table, the configuration) or another of its outputs. Every writer of
// a run (the report, the pages, the exports, the pictures) names its file in one list, so
// that a new output joins the same check.
#pragma once

#include "base/outcome.h"

#include <string>
#include <vector>

namespace lambro {

// True when the two names (DOS names or host paths) name one file: the same file through
// links, or the same path when case is ignored, as the program's file names are.
bool SameFileName(const std::string& a, const std::string& b);

// The keys under which SameFileName finds a name: its resolved path with case ignored and, for
// an existing file, its device and inode. Two names are one file when they share a key, so
// that many names are checked at once through a map of keys.
std::vector<std::string> FileNameKeys(const std::string& name);

// Succeeds when no output names an input or another output, every output that exists is a
// regular file (a device, a pipe, a socket or a folder is never replaced) and no output lies
// in CELL or SYSTEM (they hold the program's inputs); else the message names the output and
// what it would destroy. Nothing is written or read.
Outcome CheckRunFileNames(const std::vector<std::string>& outputs,
                          const std::vector<std::string>& inputs);

} // namespace lambro
