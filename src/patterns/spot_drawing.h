// The film of the single-crystal photographs (Laue, precession, Weissenberg) and the drawing
// of their spots: one spot on the canvas and, in step, on the PostScript page.
#pragma once

#include <string>

#include "base/postscript_writer.h"
#include "patterns/pattern_options.h"
#include "patterns/spot_list.h"
#include "platform/canvas.h"

namespace lambro {

// The film drawing area: 596 x 396 pixels whose origin is screen point (22, 72), clipped.
// Film coordinates are relative to it; the PostScript page takes (x, 400 - y).
inline constexpr int FilmLeft = 22;
inline constexpr int FilmTop = 72;
inline constexpr int FilmWidth = 596;
inline constexpr int FilmHeight = 396;

// One pixel of a photograph other than its spots, replayed by the drawing in order: a
// position mark (colour 9, also a black dot on the page), a recorded Laue reflection
// (colour 13) or the first spot of a Weissenberg reflection (colour 1).
struct FilmPixel {
    int x = 0, y = 0; // film coordinates
    int colour = 0;
    bool on_page = false; // also a black disc of radius 0.5 at (x, 400 - y) on the page
};

// Sets the canvas viewport to the film drawing area (clipped). Every pattern drawing of
// this folder calls it first and leaves it in force; the caller restores its own viewport.
void SetFilmViewport(Canvas& canvas);

// True when (x, y) lies on the film drawing area (x 0 to 595, y 0 to 395).
bool InFilmArea(long long x, long long y);

// The label of a spot on the page: each index followed by one blank ("1 -1 0 ").
std::string SpotLabel(int h, int k, int l);

// Draws one pixel of a photograph; a pixel on the page also becomes a dot there.
void DrawFilmPixel(Canvas& canvas, PostScriptWriter& ps, const FilmPixel& pixel);

// DrawSpot: the spot of intensity I (per cent) at film (x, y) in PatternColour: a filled
// circle of radius SpotSizeClass(I) when withIntensity is set (else one pixel), and a black
// disc of that radius (0.5 for one pixel) on the page, with the indices beside it when
// PsWithIndices is set. Draws in the viewport in force.
void DrawSpot(Canvas& canvas, PostScriptWriter& ps, const PatternOptions& options,
              bool withIntensity, int x, int y, int intensity, int h, int k, int l);

// DrawAllSpots: DrawSpot for every stored spot in order, with its stored intensity.
void DrawAllSpots(Canvas& canvas, PostScriptWriter& ps, const PatternOptions& options,
                  bool withIntensity, const SpotListRecord& spots);

} // namespace lambro
