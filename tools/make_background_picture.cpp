// Draws the main menu's background picture with the program's own graphics primitives and
// writes it as the three band files SYSTEM\PIC_1, _2, _3 in the capture format, so that the
// main menu puts it on the screen like any screen snapshot.
//
// The picture: the h h l layer of the reciprocal lattice of rock salt as a precession
// photograph shows it (spots sized by intensity, the forbidden nodes empty), the powder rings
// of the same crystal drawn through the spots of equal spacing, the beam stop in the middle,
// and the program's name in large letters.
//
// Usage: make_background_picture OUTPUT_DIRECTORY
#include "platform/canvas.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace lambro {
namespace {

// Centre of the photograph and the spacing of the reciprocal-lattice net, in pixels.
constexpr int CentreX = 320;
constexpr int CentreY = 236;
constexpr double NetSpacing = 23.0;
// Radius of the round film on which the spots and rings are recorded.
constexpr int FilmRadius = 228;

// Rock salt (NaCl): a face-centred cubic crystal. A reflection h k l occurs when the indices
// are all even (sodium and chlorine scatter in phase: strong) or all odd (out of phase:
// weak); mixed indices are forbidden by the centring. The fall-off with the angle stands for
// the scattering factors. Returns the relative intensity, 0 for a forbidden reflection.
double RockSaltIntensity(int h, int k, int l) {
    const bool allEven = h % 2 == 0 && k % 2 == 0 && l % 2 == 0;
    const bool allOdd = h % 2 != 0 && k % 2 != 0 && l % 2 != 0;
    if (!allEven && !allOdd) return 0.0;
    const double f = allEven ? 1.0 : 0.4;
    return f * f * std::exp(-0.9 * (h * h + k * k + l * l) / 40.0);
}

// Film position of the reflection h h l of the layer through the origin that holds the
// directions [1 1 0]* (across) and [0 0 1]* (up).
int SpotX(int h) {
    return CentreX + static_cast<int>(std::nearbyint(h * std::sqrt(2.0) * NetSpacing));
}
int SpotY(int l) { return CentreY - static_cast<int>(std::nearbyint(l * NetSpacing)); }

void DrawRings(Canvas& c) {
    // The powder rings: one per distinct spacing, h^2 + k^2 + l^2, with the summed intensity
    // of all reflections on it; each passes through the spots of the layer of that spacing.
    std::map<int, double> rings;
    for (int h = -12; h <= 12; ++h)
        for (int k = -12; k <= 12; ++k)
            for (int l = -12; l <= 12; ++l) {
                const int n = h * h + k * k + l * l;
                if (n != 0) rings[n] += RockSaltIntensity(h, k, l);
            }
    double strongest = 0;
    for (const auto& [n, i] : rings) strongest = std::max(strongest, i);
    for (const auto& [n, i] : rings) {
        const double rel = i / strongest;
        if (rel < 0.03) continue; // too faint to show on a film
        const int r = static_cast<int>(std::nearbyint(NetSpacing * std::sqrt(double(n))));
        if (r > FilmRadius - 4) break;
        SetColour(c, rel > 0.5 ? 11 : rel > 0.2 ? 3 : rel > 0.08 ? 9 : 1);
        Circle(c, CentreX, CentreY, r);
    }
}

void DrawSpots(Canvas& c) {
    const int reach = static_cast<int>(FilmRadius / NetSpacing);
    for (int h = -reach; h <= reach; ++h)
        for (int l = -reach; l <= reach; ++l) {
            const int x = SpotX(h), y = SpotY(l);
            if (std::hypot(x - CentreX, y - CentreY) > FilmRadius - 6 || (h == 0 && l == 0))
                continue;
            const double i = RockSaltIntensity(h, h, l);
            if (i <= 0) {
                PutPixel(c, x, y, 8); // a node of the net without a reflection
                continue;
            }
            const int r = i > 0.6 ? 5 : i > 0.35 ? 4 : i > 0.15 ? 3 : i > 0.06 ? 2 : 1;
            const int colour = i > 0.35 ? 15 : i > 0.1 ? 14 : 7;
            SetColour(c, colour);
            SetFillColour(c, colour);
            FillEllipse(c, x, y, r, r);
        }
}

void DrawFilmAndBeamStop(Canvas& c) {
    SetColour(c, 8);
    SetLineThickness(c, 3);
    Circle(c, CentreX, CentreY, FilmRadius);
    SetLineThickness(c, 1);
    // The beam stop on its holder, which casts its shadow from the centre to the film edge.
    SetFillColour(c, 0);
    Bar(c, CentreX + 3, CentreY - 2, CentreX + FilmRadius - 2, CentreY + 2);
    SetColour(c, 8);
    SetFillColour(c, 0);
    FillEllipse(c, CentreX, CentreY, 9, 9);
    SetFillColour(c, 8);
    FillEllipse(c, CentreX, CentreY, 5, 5);
}

// Text in the 8 x 8 font enlarged scale times, each font pixel a square bar.
void BigText(Canvas& c, int x, int y, int scale, int colour, const std::string& text) {
    Canvas glyphs = MakeCanvas(8 * static_cast<int>(text.size()), 8);
    SetColour(glyphs, 1);
    OutTextXY(glyphs, 0, 0, text);
    SetFillColour(c, colour);
    for (int gy = 0; gy < glyphs.height; ++gy)
        for (int gx = 0; gx < glyphs.width; ++gx)
            if (PixelAt(glyphs, gx, gy) != 0)
                Bar(c, x + gx * scale, y + gy * scale, x + gx * scale + scale - 1,
                    y + gy * scale + scale - 1);
}

void DrawTitle(Canvas& c) {
    const std::string name = "LAMBRO";
    const int scale = 6;
    const int w = 8 * scale * static_cast<int>(name.size());
    const int x = CentreX - w / 2, y = 14;
    // a dark plate behind the name so that the rings do not run through the letters
    SetFillColour(c, 0);
    Bar(c, x - 16, y - 8, x + w + 14, y + 8 * scale + 30);
    SetColour(c, 3);
    Rectangle(c, x - 16, y - 8, x + w + 14, y + 8 * scale + 30);
    BigText(c, x + 4, y + 4, scale, 1, name); // shadow
    BigText(c, x, y, scale, 11, name);
    const std::string subtitle = "X-ray diffraction patterns of crystals";
    SetColour(c, 7);
    OutTextXY(c, CentreX - 4 * static_cast<int>(subtitle.size()), y + 8 * scale + 12, subtitle);
}

void DrawMethods(Canvas& c) {
    // the four methods in the upper corners, what the photograph shows in the lower ones
    SetColour(c, 3);
    OutTextXY(c, 16, 16, "Laue");
    OutTextXY(c, 16, 28, "Debye-Scherrer");
    OutTextXY(c, 640 - 16 - 8 * 11, 16, "Weissenberg");
    OutTextXY(c, 640 - 16 - 8 * 10, 28, "Precession");
    SetColour(c, 7);
    OutTextXY(c, 16, 330, "NaCl");
    OutTextXY(c, 16, 342, "Fm-3m");
    OutTextXY(c, 640 - 16 - 8 * 10, 330, "hhl layer");
    OutTextXY(c, 640 - 16 - 8 * 10, 342, "Cu K-alpha");
}

Canvas DrawPicture() {
    Canvas c = MakeCanvas(ScreenWidth, ScreenHeight);
    DrawRings(c);
    DrawSpots(c);
    DrawFilmAndBeamStop(c);
    DrawTitle(c);
    DrawMethods(c);
    return c;
}

bool WriteBand(const std::filesystem::path& file, const Canvas& c, int y1, int y2) {
    const std::vector<std::uint8_t> image = GetImage(c, 0, y1, ScreenWidth - 1, y2);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()),
              static_cast<std::streamsize>(image.size()));
    return static_cast<bool>(out);
}

} // namespace
} // namespace lambro

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_background_picture OUTPUT_DIRECTORY\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const lambro::Canvas picture = lambro::DrawPicture();
    // the bands of a screen snapshot: rows 0-160, 161-320, 321-479
    const int bands[3][2] = {{0, 160}, {161, 320}, {321, 479}};
    for (int b = 0; b < 3; ++b) {
        const auto file = dir / ("PIC_" + std::to_string(b + 1));
        if (!lambro::WriteBand(file, picture, bands[b][0], bands[b][1])) {
            std::fprintf(stderr, "make_background_picture: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
