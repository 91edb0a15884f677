// The structures of one lambro-batch run: the cell names before the method ("-" reads more of
// them from standard input, one a line), --jobs N (the worker processes), the options that
// every structure shares, and the check that the structures' own files keep apart.
#pragma once

#include "base/outcome.h"
#include "shell/batch_options.h"

#include <istream>
#include <string>
#include <vector>

namespace lambro {

struct BatchList {
    std::vector<std::string> names; // as given, "-" replaced by the names read
    int jobs = 0;                   // --jobs: worker processes (0: one per processor)
    std::vector<BatchOptions> runs; // one per name: the same options, the name's cell
};

// Most worker processes --jobs takes.
constexpr int MaxJobs = 256;

// Takes --jobs N out of args (anywhere, like --timings), then the names that stand before the
// method and the first option (the first word is always a name; with several names a word
// that is neither a method nor an option ends the list as the method would, so that a
// misspelt method is reported as one); "-" is replaced by the lines of in, blank lines and
// spaces around a name left out. The method and options are read once, as for one cell, and
// apply to every name. Fails on a bad --jobs, an empty list or what ParseBatchOptions refuses.
Outcome ReadBatchList(std::vector<std::string> args, std::istream& in, BatchList& list);

// Succeeds when no file that a structure's run writes under its own name (crystal report,
// 3D-file, exports named from the structure) is written by another's run or is another's
// cell file: a cell file named twice (quartz and QUARTZ.CEL) is refused, not run twice.
// The files that do not come from the structure's name (the page, the pattern file, the PNG
// and PDF) are written by every run in turn, the last one staying, as runs one by one do.
Outcome CheckStructuresApart(const BatchList& list);

} // namespace lambro
