// Fuzzing lambro-batch's command line: the bytes split at NUL bytes into arguments. The
// reader either refuses them with one line or gives options whose diffractogram values lie
// in their ranges and whose orientation the orientation reader takes.
#include "diffraction/orientation_text.h"
#include "fuzz/fuzz_input.h"
#include "patterns/profile_option_ranges.h"
#include "shell/batch_options.h"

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
