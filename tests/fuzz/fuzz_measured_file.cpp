// Fuzzing the measured-pattern reader: any bytes as a data file, read as xylib guesses its
// format and as plain text. The file is either refused with a message naming it, or gives
// a pattern that passes the checks (rising 2 theta, finite counts not below 0), which the fit
// takes without producing a value that is not a number.
#include "fuzz/fuzz_input.h"
#include "patterns/measured_file.h"
#include "patterns/profile_fit.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace lambro;
using lambro::fuzz::Require;

namespace {

// One scratch file per process, removed at exit.
const std::string& ScratchPath() {
    static const std::string path = [] {
        std::string p = "/tmp/lambro-fuzz-measured-" + std::to_string(getpid()) + ".xy";
        std::atexit([] { std::remove(ScratchPath().c_str()); });
        return p;
    }();
    return path;
}

// A profile of two lines for the fit.
LineProfile TwoLines() {
    LineProfile profile;
    for (int i = 0; i < ProfilePoints; ++i) {
        const double tt = i * 0.025;
        profile.points[std::size_t(i)] =
            static_cast<float>(100 * std::exp(-(tt - 30) * (tt - 30) / 0.02) +
                               40 * std::exp(-(tt - 71) * (tt - 71) / 0.03));
    }
    return profile;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(ScratchPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    static const LineProfile profile = TwoLines();
    for (const char* format : {"", "text"}) {
        MeasuredPattern p;
        const Outcome read = ReadMeasuredFile(ScratchPath(), "fuzz.xy", format, p);
        if (!read.ok()) {
            Require(read.failure.rfind("fuzz.xy: ", 0) == 0, "messages name the file");
            Require(p.size() == 0, "a refused file leaves the pattern as it was");
            continue;
        }
        Require(p.size() >= 1 && p.size() <= MaxMeasuredPoints, "points within the cap");
        for (std::size_t i = 0; i < p.size(); ++i) {
            Require(std::isfinite(p.two_theta[i]) && std::isfinite(p.counts[i]), "finite values");
            Require(p.counts[i] >= 0, "counts not below 0");
            Require(i == 0 || p.two_theta[i] > p.two_theta[i - 1], "2 theta rising");
        }
        const ProfileFit fit = FitProfile(profile, p);
        if (fit.ok)
            Require(std::isfinite(fit.scale) && std::isfinite(fit.zero) &&
                        std::isfinite(fit.background) && std::isfinite(fit.rwp) &&
                        std::fabs(fit.zero) <= ZeroShiftLimit,
                    "a fit of numbers within the shift's range");
        else
            Require(!fit.failure.empty(), "a failed fit says why");
    }
    return 0;
}
