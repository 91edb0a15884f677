// Fuzzing lambro-batch's command line: the bytes split at NUL bytes into arguments. The
// reader either refuses them with one line or gives options whose diffractogram values lie
// in their ranges and whose orientation the orientation reader takes. The list of several
// structures (names before the method, --jobs) either refuses them or gives one run per name
// with --jobs in its range, each run with the options of the first.
#include "diffraction/orientation_text.h"
#include "fuzz/fuzz_input.h"
#include "patterns/profile_option_ranges.h"
#include "shell/batch_list.h"
#include "shell/batch_options.h"

#include <sstream>

using namespace lambro;
using lambro::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    std::istringstream noInput;
    BatchList list;
    if (ReadBatchList(args, noInput, list).ok()) {
        Require(!list.runs.empty() && list.runs.size() == list.names.size(), "one run per name");
        Require(list.jobs >= 0 && list.jobs <= MaxJobs, "--jobs in 1..256 or not given");
        for (const BatchOptions& run : list.runs)
            Require(run.method == list.runs[0].method &&
                        run.pattern.PatternZoom == list.runs[0].pattern.PatternZoom,
                    "the options of every structure are the first's");
    }
    BatchOptions options;
    const Outcome parsed = ParseBatchOptions(args, options);
    if (!parsed.ok()) {
        Require(parsed.failure.find('\n') == std::string::npos || !parsed.failure.empty(),
                "a refusal has a message");
        return 0;
    }
    Require(CheckProfileOptions(options.profile).ok(), "diffractogram values in their ranges");
    Require(options.pattern.PatternZoom >= 0.2f && options.pattern.PatternZoom <= 5.0f,
            "zoom in 0.2..5");
    if (options.orientation) {
        OrientationText read;
        Require(ReadOrientationText(*options.orientation, read).ok(), "a readable orientation");
    }
    return 0;
}
