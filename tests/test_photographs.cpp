// Measured photographs under the single-crystal spots: reading image files (PNG, JPEG, 16-bit
// grey TIFF) and refusing broken and oversized ones, the contrast from the histogram, where a
// photograph's pixels land on the film of each method, its greys on the film and on the page,
// the checks of pixel size and beam centre, and lambro-batch --photo: a photograph made from
// the batch's own picture of a pattern lies under the simulated spots, spot on spot.
#include "base/postscript_writer.h"
#include "diffraction/diffraction_method.h"
#include "patterns/film_photograph.h"
#include "patterns/spot_drawing.h"
#include "platform/canvas.h"
#include "platform/canvas_png.h"
#include "platform/photograph_file.h"
#include "state/current_pattern.h"
#include "state/current_photograph.h"
#include "state/program_state.h"
#include "support/batch_runner.h"
#include "support/temp_workdir.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <sstream>

using namespace lambro;
using lambro::testing::BatchResult;
using lambro::testing::RunBatch;
using lambro::testing::SourcePath;
using lambro::testing::TempWorkdir;
namespace fs = std::filesystem;

namespace {

// A grey TIFF of the given levels (8 or 16 bits), written with libtiff in strips.
void WriteTiff(const std::string& path, int width, int height, int bits,
               const std::vector<std::uint16_t>& levels, bool minIsWhite = false) {
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    ASSERT_NE(tif, nullptr);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(height));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, static_cast<std::uint16_t>(bits));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, static_cast<std::uint16_t>(1));
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC,
                 minIsWhite ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, static_cast<std::uint32_t>(16));
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width * bits / 8));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint16_t v = levels[static_cast<std::size_t>(y * width + x)];
            if (bits == 16)
                std::memcpy(&row[static_cast<std::size_t>(2 * x)], &v, 2);
            else
                row[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(v);
        }
        ASSERT_GE(TIFFWriteScanline(tif, row.data(), static_cast<std::uint32_t>(y), 0), 0);
    }
    TIFFClose(tif);
}

// A PNG of which only the signature and the header chunk are there, stating the size.
std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((v >> shift) & 0xff);
    bytes += std::string("\x08\x00\x00\x00\x00", 5) + std::string(4, '\0'); // bad CRC
    return bytes;
}

// A JPEG of which only the start and a frame header are there, stating the size.
std::string JpegHeaderOnly(int width, int height) {
    std::string bytes = "\xff\xd8\xff\xe0";
    bytes += std::string("\x00\x04\x00\x00", 4);     // an APP0 segment to skip
    bytes += std::string("\xff\xc0\x00\x0b\x08", 5); // baseline frame, 8 bits
    bytes += static_cast<char>(height >> 8);
    bytes += static_cast<char>(height & 0xff);
    bytes += static_cast<char>(width >> 8);
    bytes += static_cast<char>(width & 0xff);
    bytes += std::string("\x01\x01\x11\x00", 4);
    return bytes;
}

GreyImage Flat(int width, int height, std::uint8_t level) {
    return {width, height,
            std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), level)};
}

} // namespace

// ---- Reading ---------------------------------------------------------------------------------

TEST(PhotographFile, ReadsPngJpegAndTiffAsGreyLevels) {
    TempWorkdir dir;
    // A picture the program itself writes (palette PNG): colours become their luminance.
    Canvas c = MakeCanvas(4, 2);
    PutPixel(c, 0, 0, 15); // white
    PutPixel(c, 1, 0, 7);  // light grey 170
    PutPixel(c, 2, 0, 1);  // blue (0, 0, 170): 0.114 x 170
    PutPixel(c, 3, 0, 14); // yellow (255, 255, 85): 0.299 x 255 + 0.587 x 255 + 0.114 x 85
    ASSERT_TRUE(WriteCanvasPng(c, (dir.path() / "palette.png").string()));
    GreyImage png;
    ASSERT_EQ(ReadPhotographFile((dir.path() / "palette.png").string(), "palette.png", png), "");
    EXPECT_EQ(png.width, 4);
    EXPECT_EQ(png.height, 2);
    EXPECT_EQ((std::vector<int>{png.at(0, 0), png.at(1, 0), png.at(2, 0), png.at(3, 0)}),
              (std::vector<int>{255, 170, 19, 236}));
    EXPECT_EQ(png.at(3, 1), 0);

    // A JPEG made by PIL (8 x 16, left half 40, right half 200, quality 100).
    GreyImage jpeg;
    ASSERT_EQ(ReadPhotographFile(SourcePath("tests/data/photo/halves.jpg"), "halves.jpg", jpeg),
              "");
    EXPECT_EQ(jpeg.width, 16);
    EXPECT_EQ(jpeg.height, 8);
    EXPECT_NEAR(jpeg.at(2, 3), 40, 2);
    EXPECT_NEAR(jpeg.at(13, 5), 200, 2);

    // An 8-bit grey TIFF keeps its levels.
    WriteTiff((dir.path() / "eight.tif").string(), 3, 1, 8, {0, 77, 255});
    GreyImage eight;
    ASSERT_EQ(ReadPhotographFile((dir.path() / "eight.tif").string(), "eight.tif", eight), "");
    EXPECT_EQ((std::vector<int>{eight.at(0, 0), eight.at(1, 0), eight.at(2, 0)}),
              (std::vector<int>{0, 77, 255}));
}

TEST(PhotographFile, SixteenBitTiffIsScaledFromItsOwnRange) {
    // Counts of an image plate: 500 to 4500 of 65535, and one saturated pixel among 20000,
    // which lies above the 99.99th percentile. Keeping the high byte would leave 1 to 17.
    TempWorkdir dir;
    const int w = 200, h = 100;
    std::vector<std::uint16_t> levels(static_cast<std::size_t>(w * h));
    for (int i = 0; i < w * h; ++i) levels[static_cast<std::size_t>(i)] = 500 + (i % 5) * 1000;
    levels[777] = 65535;
    for (bool minIsWhite : {false, true}) {
        const std::string path = (dir.path() / "plate.tif").string();
        WriteTiff(path, w, h, 16, levels, minIsWhite);
        GreyImage image;
        ASSERT_EQ(ReadPhotographFile(path, "plate.tif", image), "");
        ASSERT_EQ(image.width, w);
        std::vector<int> got;
        for (int x = 0; x < 5; ++x) got.push_back(image.at(x, 0));
        // 500 -> 0, 1500 -> 64, ..., 4500 -> 255 (a white-is-zero plate reversed).
        const std::vector<int> rising = {0, 64, 128, 191, 255};
        std::vector<int> expected = rising;
        if (minIsWhite) std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(got, expected) << (minIsWhite ? "min-is-white" : "min-is-black");
        EXPECT_EQ(image.at(777 % w, 777 / w), minIsWhite ? 0 : 255);
    }
}

TEST(PhotographFile, RefusesWhatItCannotTakeNamingTheFile) {
    TempWorkdir dir;
    dir.WriteFile("garbage.png", "this is no picture at all\n");
    dir.WriteFile("empty.jpg", "");
    dir.WriteFile("wide.png", PngHeaderOnly(16385, 10));
    dir.WriteFile("tall.png", PngHeaderOnly(10, 4000000000u));
    dir.WriteFile("huge.jpg", JpegHeaderOnly(20000, 20000));
    dir.WriteFile("cut.png", PngHeaderOnly(64, 64)); // header, but no pixels
    WriteTiff((dir.path() / "wide.tif").string(), 16385, 1, 8,
              std::vector<std::uint16_t>(16385, 9));
    // The largest side taken: 16384.
    WriteTiff((dir.path() / "edge.tif").string(), 16384, 1, 8,
              std::vector<std::uint16_t>(16384, 9));
    const struct {
        const char* file;
        const char* message; // "" when it is read
    } cases[] = {
        {"garbage.png", "Cannot decode garbage.png !"},
        {"empty.jpg", "Cannot decode empty.jpg !"},
        {"cut.png", "Cannot decode cut.png !"},
        {"wide.png", "wide.png: more than 16384 x 16384 pixels !"},
        {"tall.png", "tall.png: more than 16384 x 16384 pixels !"},
        {"huge.jpg", "huge.jpg: more than 16384 x 16384 pixels !"},
        {"wide.tif", "wide.tif: more than 16384 x 16384 pixels !"},
        {"missing.png", "Cannot open missing.png !"},
        {"edge.tif", ""},
    };
    for (const auto& c : cases) {
        GreyImage image = Flat(2, 2, 7);
        const std::string failure =
            ReadPhotographFile((dir.path() / c.file).string(), c.file, image);
        EXPECT_EQ(failure, c.message) << c.file;
        if (*c.message) {
            EXPECT_EQ(image.levels, Flat(2, 2, 7).levels) << c.file << " kept";
        }
    }
    int width = 0, height = 0;
    EXPECT_TRUE(PeekImageSize((dir.path() / "huge.jpg").string(), width, height));
    EXPECT_EQ(width, 20000);
    EXPECT_EQ(height, 20000);
}

// ---- Contrast and geometry -------------------------------------------------------------------

TEST(FilmPhotograph, ContrastComesFromTheHistogramsPercentiles) {
    GreyImage image = Flat(1000, 1, 100);
    std::fill_n(image.levels.begin(), 10, 0);    // 1 %: the low end reaches level 0
    std::fill_n(image.levels.end() - 5, 5, 255); // 0.5 % above the 99.5th percentile
    const PhotographContrast c = ContrastOf(image);
    EXPECT_EQ(c.low, 0);
    EXPECT_EQ(c.high, 100);
    std::fill_n(image.levels.begin(), 11, 30); // 1.1 % now at 30: the low end is 30
    EXPECT_EQ(ContrastOf(image).low, 30);
    EXPECT_FLOAT_EQ(ContrastValue(65.0f, ContrastOf(image)), 0.5f);
    // A flat picture still has a span.
    const PhotographContrast flat = ContrastOf(Flat(5, 5, 255));
    EXPECT_LT(flat.low, flat.high);
    EXPECT_EQ(flat.high, 255);
}

TEST(FilmPhotograph, APixelLandsWhereTheMethodPutsItsMillimetres) {
    // One bright pixel at (i, j) of a 400 x 300 photograph; the film pixel it lands on follows
    // from the film's millimetres: centimeter / 10 pixels per mm (Weissenberg / 1.178) times
    // the zoom, from the film centre (300, 200) or the Weissenberg axis start (50, 200).
    const struct {
        int method;
        float zoom;
        bool mirror;
        float pixel_mm;
        int i, j;
        float cx, cy;
    } cases[] = {
        {LaueMethod, 1.0f, false, 0.3f, 230, 120, 200.0f, 150.0f},
        {LaueMethod, 1.0f, true, 0.3f, 230, 120, 200.0f, 150.0f}, // the mirror is the spots'
        {LaueMethod, 2.0f, false, 0.1f, 100, 200, 150.0f, 150.0f},
        {LaueMethod, 0.5f, false, 0.05f, 390, 20, 10.5f, 280.25f}, // shrunk: averaged
        {PrecessionMethod, 1.5f, false, 0.2f, 10, 290, 200.0f, 150.0f},
        {WeissenbergMethod, 1.0f, false, 0.25f, 300, 100, 20.0f, 150.0f},
        {WeissenbergMethod, 3.0f, false, 0.25f, 40, 170, 20.0f, 150.0f},
    };
    for (const auto& c : cases) {
        GreyImage image = Flat(400, 300, 0);
        image.levels[static_cast<std::size_t>(c.j * 400 + c.i)] = 255;
        ExperimentSettings settings;
        settings.centimeter = 33.333333f;
        PatternOptions options;
        options.PatternZoom = c.zoom;
        options.MirrorPattern = c.mirror;
        const FilmMillimetres film = FilmMillimetresOf(c.method, settings, options);
        const bool weissenberg = c.method == WeissenbergMethod;
        const double perMm = 3.3333333 * c.zoom / (weissenberg ? 1.178 : 1.0);
        const double fx = (weissenberg ? 50.0 : 300.0) + (c.i - c.cx) * c.pixel_mm * perMm;
        const double fy = 200.0 + (c.j - c.cy) * c.pixel_mm * perMm;
        const std::vector<float> onFilm = PhotographOnFilm(image, {c.pixel_mm, c.cx, c.cy}, film);
        const auto brightest = std::max_element(onFilm.begin(), onFilm.end());
        const int at = static_cast<int>(brightest - onFilm.begin());
        const std::string what = "method " + std::to_string(c.method) + " zoom " +
                                 std::to_string(c.zoom) + " pixel " + std::to_string(c.i);
        EXPECT_NEAR(at % FilmWidth, fx, 0.51) << what;
        EXPECT_NEAR(at / FilmWidth, fy, 0.51) << what;
        // Shrunk, the pixel is averaged with its neighbours; magnified, it is repeated.
        const double share = std::min(1.0, c.pixel_mm * perMm * c.pixel_mm * perMm);
        EXPECT_NEAR(*brightest, 255.0 * share, 255.0 * share * 0.5 + 1e-3) << what;
    }
}

TEST(FilmPhotograph, OnlyWhereThePhotographReachesAndAveragedOverEachFilmPixel) {
    // A 2 x 2 checker of 0 and 200 at two photograph pixels a film pixel: every film pixel
    // it covers holds the mean, 100; beside it nothing (-1).
    GreyImage image = Flat(100, 60, 0);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            if ((x + y) % 2) image.levels[static_cast<std::size_t>(y * 100 + x)] = 200;
    const FilmMillimetres film{300.0f, 200.0f, 10.0f / 3.0f};
    // 0.15 mm a pixel: 2 photograph pixels a film pixel, pixels 50 and 51 at film x 300.
    const std::vector<float> onFilm = PhotographOnFilm(image, {0.15f, 50.5f, 30.5f}, film);
    int covered = 0;
    for (int y = 0; y < FilmHeight; ++y)
        for (int x = 0; x < FilmWidth; ++x) {
            const float v = onFilm[static_cast<std::size_t>(y * FilmWidth + x)];
            const bool inside = x >= 275 && x < 325 && y >= 185 && y < 215;
            if (inside) {
                ++covered;
                EXPECT_NEAR(v, 100.0f, 1e-3f) << x << "," << y;
            } else {
                EXPECT_EQ(v, -1.0f) << x << "," << y;
            }
        }
    EXPECT_EQ(covered, 50 * 30);
}

TEST(FilmPhotograph, DrawsInThePalettesGreysInsideTheFilmOnly) {
    // A photograph larger than the film, brightness rising from left to right.
    GreyImage image = Flat(800, 500, 0);
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 800; ++x)
            image.levels[static_cast<std::size_t>(y * 800 + x)] =
                static_cast<std::uint8_t>(std::min(255, x * 256 / 596));
    const FilmMillimetres film{300.0f, 200.0f, 10.0f / 3.0f};
    for (bool reversed : {false, true}) {
        Canvas c = MakeCanvas(640, 480);
        SetViewport(c, 0, 0, 639, 479, true);
        SetFillColour(c, 5);
        Bar(c, 0, 0, 639, 479);
        PostScriptWriter closed;
        DrawPhotographOnFilm(c, closed, image, {0.3f, 300.0f, 200.0f}, {0, 255}, film, reversed);
        const std::vector<int> greys =
            reversed ? std::vector<int>{15, 7, 8} : std::vector<int>{0, 8, 7};
        std::array<int, 16> counts{};
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const int colour = PixelAt(c, x, y);
                const bool film = x >= FilmLeft && x < FilmLeft + FilmWidth && y >= FilmTop &&
                                  y < FilmTop + FilmHeight;
                if (!film) {
                    ASSERT_EQ(colour, 5) << x << "," << y;
                    continue;
                }
                ++counts[static_cast<std::size_t>(colour)];
                ASSERT_NE(std::find(greys.begin(), greys.end(), colour), greys.end());
            }
        // The darkest grey at the left end, the brightest at the right, dithered between.
        EXPECT_EQ(PixelAt(c, FilmLeft, FilmTop + 100), greys[0]);
        EXPECT_EQ(PixelAt(c, FilmLeft + FilmWidth - 1, FilmTop + 100), greys[2]);
        for (int g : greys) EXPECT_GT(counts[static_cast<std::size_t>(g)], 40000) << g;
        // A quarter of the way up: half of a 4 x 4 block dark grey, half black.
        int middle = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                middle += PixelAt(c, FilmLeft + 148 + x, FilmTop + 200 + y) == greys[1];
        EXPECT_EQ(middle, 8) << (reversed ? "reversed" : "normal");
    }
}

TEST(FilmPhotograph, ThePageGetsAGreyImageOfTheFilm) {
    // One bright photograph pixel at the film centre: the page's image is paper white but
    // for the sample of film pixel (300, 200), grey 0.5 (hex 80).
    GreyImage image = Flat(21, 21, 0);
    image.levels[10 * 21 + 10] = 255;
    Canvas c = MakeCanvas(640, 480);
    std::ostringstream page;
    PostScriptWriter ps;
    PsOpenStream(ps, page, "%!PS", "%% test");
    DrawPhotographOnFilm(c, ps, image, {0.3f, 10.0f, 10.0f}, {0, 255},
                         {300.0f, 200.0f, 10.0f / 3.0f}, false);
    const std::string text = page.str();
    ASSERT_NE(text.find("596 396 8 [596 0 0 -396 0 396] {currentfile photorow readhexstring pop}"
                        " image"),
              std::string::npos);
    ASSERT_NE(text.find("-0.5 4.5 translate 596 396 scale"), std::string::npos);
    std::string hex;
    std::istringstream lines(text.substr(text.find(" image") + 6));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "grestore") break;
        hex += line;
    }
    ASSERT_EQ(hex.size(), 2u * 596 * 396);
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        const std::string sample = hex.substr(2 * i, 2);
        if (i == 200u * 596 + 300)
            EXPECT_EQ(sample, "80");
        else if (sample != "ff")
            ADD_FAILURE() << "sample " << i << " is " << sample;
    }
}

// ---- The program's photographs ---------------------------------------------------------------

TEST(CurrentPhotograph, PlacementIsCheckedAndAFailingLoadKeepsThePrevious) {
    ResetProgramState();
    TempWorkdir dir;
    WriteTiff((dir.path() / "plate.tif").string(), 40, 20, 8, std::vector<std::uint16_t>(800, 60));
    dir.WriteFile("broken.png", "no picture");
    const std::string plate = (dir.path() / "plate.tif").string();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        PlacementChoice placement;
        const char* message;
    } cases[] = {
        {{0.1f, 19.5f, 9.5f}, ""},
        {{0.001f, -40.0f, -20.0f}, ""}, // the ends of the ranges
        {{10.0f, 80.0f, 40.0f}, ""},
        {{0.0f, 19.5f, 9.5f}, "plate.tif: pixel size (mm) must lie in 0.001..10"},
        {{10.5f, 19.5f, 9.5f}, "plate.tif: pixel size (mm) must lie in 0.001..10"},
        {{nan, 19.5f, 9.5f}, "plate.tif: pixel size (mm) must lie in 0.001..10"},
        {{0.1f, -40.5f, 9.5f}, "plate.tif: beam centre x must lie in -40..80"},
        {{0.1f, 19.5f, 40.5f}, "plate.tif: beam centre y must lie in -20..40"},
        {{0.1f, 19.5f, nan}, "plate.tif: beam centre y must lie in -20..40"},
    };
    for (const auto& c : cases) {
        Simulation.LauePhotograph.reset();
        const Outcome loaded = LoadPhotograph(LaueMethod, plate, "plate.tif", c.placement);
        EXPECT_EQ(loaded.failure, c.message);
        EXPECT_EQ(Simulation.LauePhotograph.has_value(), loaded.ok());
    }
    // A good photograph stays when the next one fails, in either step.
    ASSERT_TRUE(LoadPhotograph(LaueMethod, plate, "plate.tif", {0.1f, 3.0f, 4.0f}).ok());
    EXPECT_EQ(LoadPhotograph(LaueMethod, (dir.path() / "broken.png").string(), "broken.png",
                             {0.1f, 0.0f, 0.0f})
                  .failure,
              "Cannot decode broken.png !");
    EXPECT_FALSE(LoadPhotograph(LaueMethod, plate, "plate.tif", {0.1f, 300.0f, 4.0f}).ok());
    ASSERT_TRUE(Simulation.LauePhotograph.has_value());
    EXPECT_EQ(Simulation.LauePhotograph->placement.centre_x, 3.0f);
    EXPECT_EQ(Simulation.LauePhotograph->name, "plate.tif");
    // What is not chosen is the reader's: 0.1 mm and the photograph's middle.
    ASSERT_TRUE(LoadPhotograph(LaueMethod, plate, "plate.tif", {std::nullopt, 2.0f, {}}).ok());
    EXPECT_EQ(Simulation.LauePhotograph->placement.pixel_mm, 0.1f);
    EXPECT_EQ(Simulation.LauePhotograph->placement.centre_x, 2.0f);
    EXPECT_EQ(Simulation.LauePhotograph->placement.centre_y, 9.5f);
    // One photograph per film; the powder method has none.
    EXPECT_FALSE(Simulation.PrecessionPhotograph.has_value());
    EXPECT_FALSE(LoadPhotograph(PowderMethod, plate, "plate.tif", {0.1f, 3.0f, 4.0f}).ok());
    EXPECT_TRUE(ToggleShownPhotograph(LaueMethod));
    EXPECT_FALSE(Simulation.LauePhotograph->shown);
    EXPECT_FALSE(ToggleShownPhotograph(WeissenbergMethod));
    ResetProgramState();
    EXPECT_FALSE(Simulation.LauePhotograph.has_value());
}

TEST(CurrentPhotograph, ARedrawKeepsItsResamplingUntilTheFilmScaleChanges) {
    ResetProgramState();
    GreyImage image = Flat(300, 200, 0);
    for (int x = 100; x < 140; ++x) image.levels[static_cast<std::size_t>(90 * 300 + x)] = 255;
    MeasuredPhotograph photo;
    photo.name = "bar";
    photo.image = image;
    photo.contrast = {0, 255};
    ASSERT_TRUE(InstallPhotograph(PrecessionMethod, photo, {0.2f, 150.0f, 100.0f}).ok());
    // Each drawing equals a fresh one at the zoom then in force.
    for (float zoom : {1.0f, 1.0f, 2.5f, 1.0f}) {
        Simulation.Options.PatternZoom = zoom;
        Canvas drawn = MakeCanvas(640, 480), fresh = MakeCanvas(640, 480);
        DrawCurrentPhotograph(drawn, PrecessionMethod);
        PostScriptWriter closed;
        DrawPhotographOnFilm(
            fresh, closed, image, {0.2f, 150.0f, 100.0f}, {0, 255},
            FilmMillimetresOf(PrecessionMethod, Experiment.Settings, Simulation.Options), false);
        EXPECT_EQ(drawn.pixels, fresh.pixels) << "zoom " << zoom;
        EXPECT_FLOAT_EQ(Simulation.PrecessionPhotograph->on_film_for.pixels_per_mm,
                        Experiment.Settings.centimeter / 10.0f * zoom);
    }
    // The status line marks it on its own film only.
    Simulation.Method = PrecessionMethod;
    EXPECT_EQ(CurrentStatusLineTexts().marks, "photo");
    Simulation.Method = LaueMethod;
    EXPECT_EQ(CurrentStatusLineTexts().marks, "");
    // Hidden, nothing is drawn, and the mark goes.
    ASSERT_TRUE(ToggleShownPhotograph(PrecessionMethod));
    Simulation.Method = PrecessionMethod;
    EXPECT_EQ(CurrentStatusLineTexts().marks, "");
    Canvas hidden = MakeCanvas(640, 480);
    DrawCurrentPhotograph(hidden, PrecessionMethod);
    EXPECT_EQ(hidden.pixels, MakeCanvas(640, 480).pixels);
    ResetProgramState();
}

// ---- lambro-batch --photo ----------------------------------------------------------------------

namespace {

void PrepareWorkdir(const TempWorkdir& dir) {
    dir.MakeProgramDirectories();
    dir.CopyShipped("SYSTEM", "lb.sgr");
    dir.CopyShipped("SYSTEM", "lb.fft");
    dir.CopyShipped("CELL", "quartz.cel");
}

// The film drawing area of a picture the batch wrote, as grey levels.
std::vector<std::uint8_t> FilmOf(const std::string& png) {
    GreyImage image;
    EXPECT_EQ(ReadPhotographFile(png, png, image), "");
    std::vector<std::uint8_t> film;
    if (image.width != 640 || image.height != 480) return film;
    for (int y = FilmTop; y < FilmTop + FilmHeight; ++y)
        for (int x = FilmLeft; x < FilmLeft + FilmWidth; ++x) film.push_back(image.at(x, y));
    return film;
}

} // namespace

TEST(BatchPhotograph, APhotographOfThePatternLiesUnderItsSpotsSpotOnSpot) {
    // The batch's picture of each photograph, enlarged twice as a 16-bit TIFF, is the
    // measurement: a picture pixel is 10 / centimeter mm of film (Weissenberg: times 1.178),
    // so the photograph's pixel is half that, and the film point (300, 200) (Weissenberg
    // (50, 200)), screen (322, 272) or (72, 272), has its middle at twice that plus 0.5.
    // Under the spots it adds nothing: the picture is the same as without it, pixel for
    // pixel; its centre moved by 2 film pixels, it shows beside them.
    TempWorkdir dir;
    PrepareWorkdir(dir);
    const struct {
        const char* method;
        float film_pixel_mm;
        int screen_x;
    } cases[] = {
        {"laue", 0.3f, 322},
        {"precession", 0.3f, 322},
        {"weissenberg", 0.3f * 1.178f, 72},
    };
    for (const auto& c : cases) {
        const std::string method = c.method;
        const BatchResult plain = RunBatch("quartz " + method + " --png plain.png");
        ASSERT_EQ(plain.status, 0) << plain.err;
        GreyImage picture;
        ASSERT_EQ(ReadPhotographFile("plain.png", "plain.png", picture), "");
        std::vector<std::uint16_t> enlarged(static_cast<std::size_t>(4 * 640 * 480));
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 1280; ++x)
                enlarged[static_cast<std::size_t>(y * 1280 + x)] =
                    static_cast<std::uint16_t>(picture.at(x / 2, y / 2) * 257);
        WriteTiff((dir.path() / "PHOTO.TIF").string(), 1280, 960, 16, enlarged);

        auto withPhoto = [&](float centreX) {
            std::ostringstream args;
            args << "quartz " << method << " --photo PHOTO.TIF --photo-pixel "
                 << c.film_pixel_mm / 2 << " --photo-centre " << centreX << " 544.5 --png over.png";
            const BatchResult r = RunBatch(args.str());
            EXPECT_EQ(r.status, 0) << r.err;
            return FilmOf("over.png");
        };
        const std::vector<std::uint8_t> film = FilmOf("plain.png");
        ASSERT_EQ(film.size(), std::size_t(FilmWidth * FilmHeight));
        const std::vector<std::uint8_t> aligned = withPhoto(2.0f * c.screen_x + 0.5f);
        const std::vector<std::uint8_t> shifted = withPhoto(2.0f * c.screen_x + 4.5f);
        int alignedDiffer = 0, shiftedDiffer = 0;
        for (std::size_t i = 0; i < film.size(); ++i) {
            alignedDiffer += aligned[i] != film[i];
            shiftedDiffer += shifted[i] != film[i];
        }
        EXPECT_EQ(alignedDiffer, 0) << method;
        EXPECT_GT(shiftedDiffer, 100) << method;
    }
}

TEST(BatchPhotograph, BadPhotographsAndOptionsEndTheRunWithTheirMessage) {
    TempWorkdir dir;
    PrepareWorkdir(dir);
    dir.WriteFile("broken.png", "not a picture");
    dir.WriteFile("wide.png", PngHeaderOnly(20000, 100));
    WriteTiff((dir.path() / "small.tif").string(), 30, 20, 8, std::vector<std::uint16_t>(600, 1));
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"quartz laue --photo broken.png --photo-pixel 0.1", "Cannot decode broken.png !"},
        {"quartz laue --photo wide.png --photo-pixel 0.1",
         "wide.png: more than 16384 x 16384 pixels !"},
        {"quartz laue --photo none.png --photo-pixel 0.1", "Cannot open none.png !"},
        {"quartz precession --photo small.tif --photo-pixel 0.1 --photo-centre 61 3",
         "small.tif: beam centre x must lie in -30..60"},
        {"quartz laue --photo small.tif --photo-pixel 0", "--photo-pixel 0: must lie in 0.001..10"},
        {"quartz laue --photo small.tif --photo-pixel 0.1 --photo-centre 3 y",
         "--photo-centre needs a number, not \"y\""},
        {"quartz laue --photo small.tif", "--photo needs --photo-pixel MM"},
        {"quartz laue --photo-pixel 0.1", "--photo-pixel and --photo-centre belong to --photo"},
        {"quartz powder --photo small.tif --photo-pixel 0.1", "--photo does not belong to powder"},
        {"quartz laue --photo small.tif --photo-pixel 0.1 --png small.tif",
         "small.tif"}, // an output may not overwrite the photograph
    };
    for (const auto& c : cases) {
        const BatchResult r = RunBatch(c.args);
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
        EXPECT_FALSE(fs::exists(dir.path() / "REPORT" / "quartz.out")) << c.args;
    }
    // A good one runs.
    const BatchResult r = RunBatch("quartz weissenberg --photo small.tif --photo-pixel 0.1");
    EXPECT_EQ(r.status, 0) << r.err;
}
