// Benchmark of the measured photographs (not a test): reading a 16-bit grey TIFF with libtiff
// and a PNG with SDL2_image, and drawing a photograph under the spots (resampled onto the
// film, dithered on the canvas, written as the page's grey image) for photographs from
// 1024 x 1024 to 16384 x 16384 pixels, at the pixel sizes of a CCD and of a scanned film, and
// the redraw for a turned crystal, which keeps the resampling. Best of the repeats by wall
// time; a redraw within a frame (16 ms) keeps turning the crystal over a photograph smooth.
//
// Usage: bench_photographs [repeats]
#include "base/postscript_writer.h"
#include "patterns/film_photograph.h"
#include "platform/canvas.h"
#include "platform/photograph_file.h"

#include <tiffio.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace lambro;
namespace fs = std::filesystem;

namespace {

double BestSeconds(int repeats, const std::function<void()>& work) {
    double best = 1e30;
    for (int i = 0; i < repeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

// A photograph of noise over a dark background with bright spots.
GreyImage Noise(int side, std::mt19937& random) {
    GreyImage image{side, side, std::vector<std::uint8_t>(std::size_t(side) * std::size_t(side))};
    std::uniform_int_distribution<int> level(10, 40);
    for (std::uint8_t& v : image.levels) v = static_cast<std::uint8_t>(level(random));
    std::uniform_int_distribution<int> place(0, side - 1);
    for (int s = 0; s < 300; ++s)
        image.levels[std::size_t(place(random)) * std::size_t(side) + std::size_t(place(random))] =
            255;
    return image;
}

void WriteSixteenBitTiff(const std::string& path, const GreyImage& image) {
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    if (!tif) std::exit(1);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(image.width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(image.height));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, static_cast<std::uint16_t>(16));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, static_cast<std::uint16_t>(1));
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, static_cast<std::uint32_t>(64));
    std::vector<std::uint16_t> row(static_cast<std::size_t>(image.width));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            row[std::size_t(x)] = static_cast<std::uint16_t>(image.at(x, y) * 40);
        TIFFWriteScanline(tif, row.data(), static_cast<std::uint32_t>(y), 0);
    }
    TIFFClose(tif);
}

} // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::mt19937 random(7);
    const FilmMillimetres film{300.0f, 200.0f, 10.0f / 3.0f};
    std::printf("%-30s %10s %12s %10s %12s\n", "photograph", "film [ms]", "screen [ms]",
                "page [ms]", "redraw [ms]");
    const struct {
        int side;
        float pixel_mm;
    } cases[] = {{1024, 0.15f}, {2048, 0.1f}, {4096, 0.05f}, {4096, 0.2f}, {16384, 0.0125f}};
    for (const auto& c : cases) {
        const GreyImage image = Noise(c.side, random);
        const PhotographContrast contrast = ContrastOf(image);
        const PhotographPlacement placement{c.pixel_mm, c.side / 2.0f, c.side / 2.0f};
        Canvas canvas = MakeCanvas(640, 480);
        const double resample =
            BestSeconds(repeats, [&] { (void)PhotographOnFilm(image, placement, film); });
        PostScriptWriter closed;
        const double screen = BestSeconds(repeats, [&] {
            DrawPhotographOnFilm(canvas, closed, image, placement, contrast, film, false);
        });
        const double page = BestSeconds(repeats, [&] {
            std::ostringstream out;
            PostScriptWriter ps;
            PsOpenStream(ps, out, "%!PS", "%% bench");
            DrawPhotographOnFilm(canvas, ps, image, placement, contrast, film, false);
        });
        // A redraw for a turned crystal: the resampling kept, dithered and written again.
        const std::vector<float> onFilm = PhotographOnFilm(image, placement, film);
        const double redraw = BestSeconds(repeats, [&] {
            std::ostringstream out;
            PostScriptWriter ps;
            PsOpenStream(ps, out, "%!PS", "%% bench");
            DrawResampledPhotograph(canvas, ps, onFilm, contrast, false);
        });
        char what[64];
        std::snprintf(what, sizeof what, "%d x %d at %.4f mm", c.side, c.side,
                      static_cast<double>(c.pixel_mm));
        std::printf("%-30s %10.2f %12.2f %10.2f %12.2f\n", what, resample * 1e3, screen * 1e3,
                    page * 1e3, redraw * 1e3);
    }
    const fs::path scratch = fs::temp_directory_path() / "lambro-bench-photographs";
    fs::create_directories(scratch);
    const GreyImage plate = Noise(4096, random);
    const std::string tiff = (scratch / "plate.tif").string();
    WriteSixteenBitTiff(tiff, plate);
    const double read = BestSeconds(std::min(repeats, 3), [&] {
        GreyImage image;
        if (!ReadPhotographFile(tiff, "plate.tif", image).empty()) std::exit(1);
    });
    std::printf("reading a 4096 x 4096 16-bit TIFF: %.1f ms\n", read * 1e3);
    fs::remove_all(scratch);
    return 0;
}
