/*
 * Draws single-crystal film content twice in step: as canvas pixels in film coordinates, and as
 * PostScript discs with y flipped to 400 - y. The page is limited to the film area, as the clipped
 * screen panel is.
 */
#include "patterns/spot_drawing.h"

#include "base/text_format.h"

namespace lambro {

void SetFilmViewport(Canvas& canvas) {
    // Right and bottom are inclusive, so the area spans screen x 22 to 617 and y 72 to 467.
    SetViewport(canvas, FilmLeft, FilmTop, FilmLeft + FilmWidth - 1, FilmTop + FilmHeight - 1,
                true);
}

bool InFilmArea(long long x, long long y) {
    return x >= 0 && x < FilmWidth && y >= 0 && y < FilmHeight;
}

std::string SpotLabel(int h, int k, int l) {
    return IntToTextSp(h) + IntToTextSp(k) + IntToTextSp(l);
}

void DrawFilmPixel(Canvas& canvas, PostScriptWriter& ps, const FilmPixel& pixel) {
    PutPixel(canvas, pixel.x, pixel.y, pixel.colour);
    if (pixel.on_page)
        PsDisc(ps, static_cast<float>(pixel.x), static_cast<float>(400 - pixel.y), 0.5f, 0.0f);
}

void DrawSpot(Canvas& canvas, PostScriptWriter& ps, const PatternOptions& options,
              bool withIntensity, int x, int y, int intensity, int h, int k, int l) {
    // Radius 0 stands for the single pixel and the 0.5 disc below.
    const int radius = withIntensity ? SpotSizeClass(intensity) : 0;
    const float px = static_cast<float>(x);
    const float py = static_cast<float>(400 - y);
    SetFillColour(canvas, options.PatternColour);
    SetColour(canvas, options.PatternColour);
    // The page shows the film as the screen's clipped panel does: a spot outside it is not
    // printed (it would land in the page's footer).
    const bool onPage = InFilmArea(x, y);
    if (radius == 0) {
        PutPixel(canvas, x, y, options.PatternColour);
        if (onPage) PsDisc(ps, px, py, 0.5f, 0.0f);
    } else {
        FillEllipse(canvas, x, y, radius, radius);
        if (onPage) PsDisc(ps, px, py, static_cast<float>(radius), 0.0f);
    }
    if (onPage && options.PsWithIndices) {
        // The label starts beside its disc.
        const std::string label = SpotLabel(h, k, l);
        // The label is written twice: first 0.3 down and left with 1.0, then in place with 0.0,
        // the value the black discs use.
        const float lx = px + static_cast<float>(radius) + 1.5f;
        PsText(ps, lx - 0.3f, py - 0.3f, 1.0f, label);
        PsText(ps, lx, py, 0.0f, label);
    }
}

void DrawAllSpots(Canvas& canvas, PostScriptWriter& ps, const PatternOptions& options,
                  bool withIntensity, const SpotListRecord& spots) {
    // Spots are drawn in stored order, so on the canvas a later spot covers an earlier one where
    // they overlap.
    for (const Spot& s : spots.spots)
        DrawSpot(canvas, ps, options, withIntensity, s.x, s.y, s.intensity, s.h, s.k, s.l);
}

} // namespace lambro
