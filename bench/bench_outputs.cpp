// Benchmark of the text outputs (not a test): the reflection block of the report and the
// 3D-file of the 1000-atom P1 cell over the Cu sphere (as bench_reflections computes it),
// built as one text and written at once, beside the lines built one by one and written line
// by line; and the number forms alone. Thread processor time, best of the runs; the files go
// to a temporary directory.
//
// Usage: bench_outputs [repeats]
#include "base/text_block_file.h"
#include "base/text_format.h"
#include "large_p1_cell.h"
#include "output/reflection_report.h"
#include "output/three_d_file.h"
#include "platform/dos_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

using namespace lambro;
namespace fs = std::filesystem;

namespace {

// Seconds on a clock: the thread's processor time, or the wall clock.
double Seconds(clockid_t clock) {
    timespec t;
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The shortest time of f over the repeats, on a clock (by default the thread's processor time).
template <class F> double Best(int repeats, F&& f, clockid_t clock = CLOCK_THREAD_CPUTIME_ID) {
    double best = 1e30;
    for (int i = 0; i < repeats; ++i) {
        double start = Seconds(clock);
        f();
        best = std::min(best, Seconds(clock) - start);
    }
    return best;
}

// Reflections with the ranges of numbers of a large powder list.
ReflectionList PowderLikeList(std::size_t n) {
    std::mt19937 random(1);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    ReflectionList list(n);
    for (std::size_t i = 0; i < n; ++i) {
        Reflection& r = list[i];
        r.number = static_cast<int>(n - i);
        r.h = static_cast<int>(random() % 53) - 26;
        r.k = static_cast<int>(random() % 55) - 27;
        r.l = static_cast<int>(random() % 59) - 29;
        r.theta = 1.5f * unit(random);
        r.d = 0.77f + 20.0f * unit(random) * unit(random);
        r.f = 300.0f * unit(random) * unit(random);
        r.intensity = r.f * r.f * (1.0f + 50.0f * unit(random));
        r.rel_intensity = static_cast<int>(100 * unit(random));
    }
    return list;
}

std::string LinesText(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

} // namespace

int main(int argc, char** argv) {
    int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    fs::path dir = fs::temp_directory_path() / "lambro-bench-outputs";
    fs::create_directories(dir);
    const std::string report = (dir / "report.out").string();
    const std::string threeD = (dir / "cell.hkl").string();
    const CrystalStructure cell = bench::LargeP1Lattice();

    std::printf("Text outputs, thread processor time, best of %d runs\n", repeats);
    for (std::size_t n : {1000u, 15624u, 86716u}) {
        ReflectionList list = PowderLikeList(n);
        std::string text;
        double build = Best(repeats, [&] { text = ReflectionReportText(list, 2, 1.5418f); });
        double write = Best(repeats, [&] { WriteTextBlock(report, text); });
        double lines = Best(repeats, [&] { (void)ReflectionReportLines(list, 2, 1.5418f); });
        double lineWrite =
            Best(repeats, [&] { WriteTextLines(report, ReflectionReportLines(list, 2, 1.5418f)); });
        std::string hkl;
        double build3d = Best(repeats, [&] { hkl = ThreeDFileText(cell, list); });
        double write3d = Best(repeats, [&] { WriteTextBlock(threeD, hkl); });
        if (LinesText(ReflectionReportLines(list, 2, 1.5418f)) != text) {
            std::printf("the report text differs from its lines\n");
            return 1;
        }
        std::printf("%6zu reflections: report text %.3f ms (%.0f ns/line) + write %.3f ms "
                    "(%.1f MB); as lines %.3f ms, lines written one by one %.3f ms\n",
                    n, build * 1e3, build * 1e9 / n, write * 1e3, text.size() / 1e6, lines * 1e3,
                    lineWrite * 1e3);
        std::printf("%6s              3D-file text %.3f ms (%.0f ns/line) + write %.3f ms\n", "",
                    build3d * 1e3, build3d * 1e9 / n, write3d * 1e3);
        // As lambro-batch writes them (made and written chunk by chunk, every second chunk on
        // a second thread): wall time, the report appended to an empty file.
        const fs::path here = fs::current_path();
        fs::current_path(dir);
        fs::create_directories("REPORT");
        fs::create_directories("DIFF");
        double batchReport = Best(
            repeats,
            [&] {
                WriteTextBlock("REPORT\\cell.out", "");
                (void)AppendReflectionReport("REPORT\\cell.out", list, 2, 1.5418f);
            },
            CLOCK_MONOTONIC);
        double batch3d = Best(
            repeats, [&] { (void)Write3dFile("CELL\\cell.cel", cell, list); }, CLOCK_MONOTONIC);
        fs::current_path(here);
        std::printf("%6s              as lambro-batch writes them (wall): report %.3f ms, "
                    "3D-file %.3f ms\n",
                    "", batchReport * 1e3, batch3d * 1e3);
    }
    std::vector<double> values;
    std::mt19937 random(2);
    std::uniform_real_distribution<double> unit(0.0, 1000.0);
    for (int i = 0; i < 100000; ++i) values.push_back(static_cast<float>(unit(random)));
    std::string sink;
    sink.reserve(2000000);
    double forms = Best(repeats, [&] {
        sink.clear();
        for (double v : values) AppendFixedText(sink, v, 9, 4);
    });
    double printfForms = Best(repeats, [&] {
        sink.clear();
        char buffer[64];
        for (double v : values) {
            std::snprintf(buffer, sizeof buffer, "%*.*f", 9, 4, v);
            sink += buffer;
        }
    });
    std::printf("number form w9.4 of a float: %.1f ns (printf %.1f ns)\n",
                forms * 1e9 / values.size(), printfForms * 1e9 / values.size());
    fs::remove_all(dir);
    return 0;
}
