/*
 * Lays a measured grey photograph under the simulated spots. FilmMillimetresOf gives the film's
 * scale and beam-centre point for a method. ContrastOf takes the photograph's dark and bright
 * levels from its histogram. PhotographOnFilm averages the photograph's pixels into one level per
 * film pixel, with -1 where the photograph does not reach. DrawResampledPhotograph dithers those
 * levels into three palette greys on the canvas and writes the same levels to the page as a hex
 * grey image. DrawPhotographOnFilm runs both steps; DrawResampledPhotograph alone can reuse an
 * earlier resampling.
 */
#include "patterns/film_photograph.h"

#include "diffraction/diffraction_method.h"
#include "patterns/spot_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace lambro {

namespace {

// The film's Weissenberg scale divides the camera radius by this (its pixels per radian).
constexpr float WeissenbergFilmDivisor = 1.178f;

// The photograph's pixels (first, last) whose middles lie in a film pixel along one axis;
// first > last when the film pixel lies beside the photograph.
struct PixelSpan {
    int first = 0;
    // The default first > last marks a film pixel the photograph does not reach; SpansAlong leaves
    // it in place when clamping empties the span.
    int last = -1;
};

// Film pixel f's middle maps to centre + (f - filmOrigin) * step in photograph pixel coordinates.
// The span takes the photograph pixels whose middles lie in [middle - step/2, middle + step/2):
// step 2 and middle 10 give first = ceil(9) = 9 and last = ceil(11) - 1 = 10.
std::vector<PixelSpan> SpansAlong(int filmPixels, float filmOrigin, float centre, float step,
                                  int photoPixels) {
    std::vector<PixelSpan> spans(static_cast<std::size_t>(filmPixels));
    const double half = 0.5 * step;
    for (int f = 0; f < filmPixels; ++f) {
        const double middle = centre + (f - filmOrigin) * static_cast<double>(step);
        double first = std::ceil(middle - half), last = std::ceil(middle + half) - 1.0;
        // With step below 1 the half-open interval can hold no integer. Step 0.5 and middle 10.3
        // give first 11 and last 10, so pixel floor(10.8) = 10 is taken alone.
        if (last < first) first = last = std::floor(middle + 0.5); // magnified: the nearest
        first = std::max(first, 0.0);
        last = std::min(last, static_cast<double>(photoPixels - 1));
        // Clamping to 0..photoPixels-1 can leave first > last; that film pixel keeps the empty
        // default span.
        if (first <= last) spans[static_cast<std::size_t>(f)] = {int(first), int(last)};
    }
    return spans;
}

// The 4 x 4 ordered-dither thresholds.
constexpr int Bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// The palette grey of a brightness at film pixel (x, y): three greys, dithered between them.
int DitheredGrey(float value, int x, int y, bool reversed) {
    static constexpr int Normal[3] = {0, 8, 7};
    static constexpr int Reversed[3] = {15, 7, 8};
    // Brightness 0..1 becomes level 0..2. The whole part picks the lower grey, and the fraction,
    // tested against this cell's threshold, decides whether to step up. For value 0.3 the level is
    // 0.6: at Bayer 0 (threshold 1/32) it becomes grey 1, and at Bayer 15 (threshold 31/32) it
    // stays 0.
    const float level = value * 2.0f;
    int grey = static_cast<int>(level);
    const float threshold = (static_cast<float>(Bayer[y & 3][x & 3]) + 0.5f) / 16.0f;
    if (level - static_cast<float>(grey) > threshold) ++grey;
    // Keeps the index inside the three-entry tables.
    grey = std::clamp(grey, 0, 2);
    return reversed ? Reversed[grey] : Normal[grey];
}

// The page's grey image of the film: paper white for the darkest level, grey 0.5 for the
// brightest, white where the photograph does not reach; one sample per film pixel, centred on
// the film pixel's point (x, 400 - y) as the spots are.
void PhotographToPage(PostScriptWriter& ps, const std::vector<float>& onFilm,
                      const PhotographContrast& contrast) {
    // A closed writer gets nothing. gsave/grestore keep the image's translate and scale from
    // affecting the spots drawn afterwards.
    if (!PsIsOpen(ps)) return;
    PsGSave(ps);
    // The unit image square is scaled to FilmWidth x FilmHeight page units and shifted half a unit
    // left, so each sample's centre lands on its film pixel's point. The matrix's -FilmHeight and
    // FilmHeight terms send data row 0 to the top.
    PsWriteLine(ps, "-0.5 4.5 translate " + std::to_string(FilmWidth) + " " +
                        std::to_string(FilmHeight) + " scale");
    // Each call of the image procedure fills photorow with one film row of FilmWidth bytes.
    // readhexstring skips the line breaks, so the hex lines below need not end with a row.
    PsWriteLine(ps, "/photorow " + std::to_string(FilmWidth) + " string def");
    PsWriteLine(ps, std::to_string(FilmWidth) + " " + std::to_string(FilmHeight) + " 8 [" +
                        std::to_string(FilmWidth) + " 0 0 -" + std::to_string(FilmHeight) + " 0 " +
                        std::to_string(FilmHeight) +
                        "] {currentfile photorow readhexstring pop} image");
    static constexpr char Hex[] = "0123456789abcdef";
    constexpr int BytesPerLine = 64;
    std::string line;
    for (int y = 0; y < FilmHeight; ++y) {
        for (int x = 0; x < FilmWidth; ++x) {
            const float level = onFilm[static_cast<std::size_t>(y * FilmWidth + x)];
            // Where the photograph does not reach (-1) the sample is paper white. Elsewhere
            // brightness 0..1 maps to grey 1..0.5; grey 0.5 gives byte 128, written as 80.
            const float grey = level < 0.0f ? 1.0f : 1.0f - 0.5f * ContrastValue(level, contrast);
            const int byte = std::clamp(static_cast<int>(grey * 255.0f + 0.5f), 0, 255);
            line += Hex[byte >> 4];
            line += Hex[byte & 15];
            // Each output line holds 64 samples, 128 hex digits, regardless of where film rows
            // end.
            if (static_cast<int>(line.size()) == 2 * BytesPerLine) {
                PsWriteLine(ps, line);
                line.clear();
            }
        }
    }
    // Flushes the last, partial line.
    if (!line.empty()) PsWriteLine(ps, line);
    PsGRestore(ps);
}

} // namespace

FilmMillimetres FilmMillimetresOf(int method, const ExperimentSettings& settings,
                                  const PatternOptions& options) {
    FilmMillimetres film;
    // There are centimeter / 10 drawing pixels per mm, times the zoom: centimeter 40 at zoom 1
    // gives 4. Other methods keep the default origin (300, 200).
    film.pixels_per_mm = settings.centimeter / 10.0f * options.PatternZoom;
    if (method == WeissenbergMethod) {
        film.origin_x = 50.0f;
        // The Weissenberg film starts at the axis (x 50), and 4 px/mm becomes 4 / 1.178, about
        // 3.40.
        film.pixels_per_mm /= WeissenbergFilmDivisor;
    }
    return film;
}

PhotographContrast ContrastOf(const GreyImage& image) {
    std::vector<std::size_t> histogram(256, 0);
    // Each level is a byte, so it always indexes the 256-entry histogram.
    for (std::uint8_t v : image.levels) ++histogram[v];
    const std::size_t count = image.levels.size();
    // The first level at which the given share of the pixels is reached.
    auto percentile = [&](double share) {
        const double wanted = share * static_cast<double>(count);
        std::size_t seen = 0;
        for (int level = 0; level < 256; ++level) {
            seen += histogram[static_cast<std::size_t>(level)];
            // Returns the smallest level whose running count reaches share x count; with 1000
            // pixels the 1% share needs 10. seen > 0 stops an empty image from returning level 0;
            // it falls through to 255.
            if (static_cast<double>(seen) >= wanted && seen > 0) return level;
        }
        return 255;
    };
    PhotographContrast contrast;
    contrast.low = percentile(0.01);
    contrast.high = percentile(0.995);
    // A flat photograph gives high <= low (all pixels 128 give 128 and 128). high then becomes low
    // + 1, with low capped at 254, so ContrastValue's divisor stays positive and high stays within
    // 255.
    if (contrast.high <= contrast.low) {
        if (contrast.low >= 255) contrast.low = 254;
        contrast.high = contrast.low + 1;
    }
    return contrast;
}

float ContrastValue(float level, const PhotographContrast& contrast) {
    // Linear from low (0) to high (1), then clamped: low 20, high 220 and level 120 give 0.5.
    const float t = (level - static_cast<float>(contrast.low)) /
                    static_cast<float>(contrast.high - contrast.low);
    return std::clamp(t, 0.0f, 1.0f);
}

std::vector<float> PhotographOnFilm(const GreyImage& image, const PhotographPlacement& placement,
                                    const FilmMillimetres& film) {
    std::vector<float> onFilm(static_cast<std::size_t>(FilmWidth * FilmHeight), -1.0f);
    // An empty image or a non-positive scale leaves every film pixel at -1. The negated tests also
    // catch NaN.
    if (image.width <= 0 || image.height <= 0 || !(placement.pixel_mm > 0.0f) ||
        !(film.pixels_per_mm > 0.0f))
        return onFilm;
    // Photograph pixels per film pixel.
    const float step = 1.0f / (film.pixels_per_mm * placement.pixel_mm);
    const std::vector<PixelSpan> columns =
        SpansAlong(FilmWidth, film.origin_x, placement.centre_x, step, image.width);
    const std::vector<PixelSpan> rows =
        SpansAlong(FilmHeight, film.origin_y, placement.centre_y, step, image.height);
    // The box mean is taken in two passes: down the rows of the film row's span, then across each
    // film pixel's columns. This reads each photograph row once per film row instead of once per
    // film pixel.
    std::vector<std::uint32_t> columnSums(static_cast<std::size_t>(image.width));
    for (int y = 0; y < FilmHeight; ++y) {
        const PixelSpan r = rows[static_cast<std::size_t>(y)];
        if (r.first > r.last) continue;
        // Each photograph column summed over the rows of this film row, then over the
        // columns of each film pixel.
        std::fill(columnSums.begin(), columnSums.end(), 0u);
        for (int j = r.first; j <= r.last; ++j) {
            // levels is row-major with image.width bytes per row.
            const std::uint8_t* row = &image.levels[std::size_t(j) * std::size_t(image.width)];
            for (int i = 0; i < image.width; ++i) columnSums[std::size_t(i)] += row[i];
        }
        const int rowCount = r.last - r.first + 1;
        for (int x = 0; x < FilmWidth; ++x) {
            const PixelSpan c = columns[static_cast<std::size_t>(x)];
            if (c.first > c.last) continue;
            std::uint64_t sum = 0;
            for (int i = c.first; i <= c.last; ++i) sum += columnSums[std::size_t(i)];
            // The box holds at least one pixel, because both spans were checked to be non-empty.
            const double n = double(rowCount) * double(c.last - c.first + 1);
            onFilm[static_cast<std::size_t>(y * FilmWidth + x)] =
                static_cast<float>(static_cast<double>(sum) / n);
        }
    }
    return onFilm;
}

void DrawPhotographOnFilm(Canvas& canvas, PostScriptWriter& ps, const GreyImage& image,
                          const PhotographPlacement& placement, const PhotographContrast& contrast,
                          const FilmMillimetres& film, bool reversed) {
    // Resamples on every call.
    DrawResampledPhotograph(canvas, ps, PhotographOnFilm(image, placement, film), contrast,
                            reversed);
}

void DrawResampledPhotograph(Canvas& canvas, PostScriptWriter& ps, const std::vector<float>& onFilm,
                             const PhotographContrast& contrast, bool reversed) {
    // The film viewport is set first, so PutPixel works in film coordinates.
    SetFilmViewport(canvas);
    for (int y = 0; y < FilmHeight; ++y)
        for (int x = 0; x < FilmWidth; ++x) {
            const float level = onFilm[static_cast<std::size_t>(y * FilmWidth + x)];
            // Pixels at -1 are skipped, so the film drawing there stays as it is.
            if (level < 0.0f) continue;
            PutPixel(canvas, x, y, DitheredGrey(ContrastValue(level, contrast), x, y, reversed));
        }
    // The page gets every film pixel, with -1 written as white.
    PhotographToPage(ps, onFilm, contrast);
}

} // namespace lambro
