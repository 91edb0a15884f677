/*
 * Draws the Debye-Scherrer film on the canvas and writes the matching PostScript page body in the
 * same pass, pairing each drawing call with a PostScript call. DrawDebyeFilm first draws the rings
 * in the film strip viewport and frames the stick area. It then restores the PostScript state and
 * turns the page, and finally draws the sticks, their labels and the ruler. Each powder line's
 * hole comes from HoleOf; in the Symmetric mounting, a back-side line is drawn a second time
 * around the second back hole.
 */
#include "patterns/debye_film.h"

#include "base/text_format.h"
#include "patterns/powder_canvas.h"

#include <cmath>

namespace lambro {

namespace {

// The x of the second image of the entry hole in the Symmetric mounting.
constexpr int SecondBackX = 600;
// Base line of the sticks in the stick diagram's viewport, and in the page body.
constexpr int StickBase = 160;
constexpr int PsStickBase = 420;

struct RingStyle {
    int colour = 15;
    int thickness = 1;
    float grey = 0;
    float width = 1;
};

// Without intensity, every ring is thin and in the pattern colour. With intensity, 76 and above is
// thick (3, width 2) and 51 to 75 is thin in the pattern colour. 26 to 50 is colour 7 at grey 0.4,
// and 25 and below is colour 8 at grey 0.7. For example, 40 gives colour 7 with width 0.75.
RingStyle RingStyleOf(int intensity, bool withIntensity, int patternColour) {
    if (!withIntensity) return {patternColour, 1, 0.0f, 1.0f};
    if (intensity >= 76) return {patternColour, 3, 0.0f, 2.0f};
    if (intensity >= 51) return {patternColour, 1, 0.0f, 1.0f};
    if (intensity >= 26) return {7, 1, 0.4f, 0.75f};
    return {8, 1, 0.7f, 0.5f};
}

// These are the same bands as the faint rings: 25 and below is colour 8, 26 to 50 is colour 7, and
// anything above 50 is colour 15, whatever the pattern colour.
int StickColour(int intensity) {
    if (intensity <= 25) return 8;
    if (intensity <= 50) return 7;
    return 15;
}

bool SecondImage(const PowderLines& powder, const Spot& line) {
    return powder.holes.symmetric && line.y == BackSide;
}

const FilmHole& HoleOf(const PowderLines& powder, const Spot& line) {
    // Every side other than BackSide is read as the front hole.
    const int side = line.y == BackSide ? BackSide : FrontSide;
    return powder.holes.side[static_cast<std::size_t>(side)];
}

void DrawRing(Canvas& c, PostScriptWriter& ps, const FilmHole& hole, int p,
              const RingStyle& style) {
    SetColour(c, style.colour);
    SetLineThickness(c, style.thickness);
    Circle(c, hole.x, hole.y, p);
    // The thickness goes back to 1 so that the thick rings of strong lines do not carry over into
    // later drawing.
    SetLineThickness(c, 1);
    PsCircle(ps, static_cast<float>(hole.x), static_cast<float>(hole.y), static_cast<float>(p),
             style.grey, style.width);
}

void DrawRings(const PowderLines& powder, const ExperimentSettings& settings,
               const PatternOptions& options, Canvas& c, PostScriptWriter& ps) {
    SetViewport(c, FilmStripX1, FilmStripY1, FilmStripX2, FilmStripY2, true);
    for (const Spot& line : powder.lines.spots) {
        // A line with radius zero or less gets no ring, but it still gets sticks and an ASCII row.
        if (line.x <= 0) continue;
        const RingStyle style =
            RingStyleOf(line.intensity, settings.with_intensity, options.PatternColour);
        DrawRing(c, ps, HoleOf(powder, line), line.x, style);
        if (SecondImage(powder, line))
            DrawRing(c, ps, powder.holes.side[SecondBackSide], line.x, style);
    }
}

// Ends the rings' clipping and turn, frames the film, draws the 0-180 degree scale beside it
// and turns the page for the stick diagram.
void WriteStickDiagramSetUp(PostScriptWriter& ps) {
    PsGRestore(ps);
    PsRectangle(ps, 240, 700, 150, 100, 0, 1.5f);
    // Defines and draws the 0 to 180 degree ruler. The 180 ticks 3.3333 apart and the 36 ticks
    // 16.666 apart each span 600 units, and each set is undone by "0 -600 translate". The 19
    // longest ticks, 33.333 apart, run from 0 to 600 inclusive, and grestore undoes their
    // translation.
    for (const char* line :
         {"/Debye_Ruler", "{gsave 0.2 setlinewidth 0 setgray",
          "180{250 100 moveto -2 0 rlineto stroke 0 3.3333 translate } repeat 0 -600 translate",
          "36 {250 100 moveto -3.5 0 rlineto stroke 0 16.666 translate } repeat 0 -600 translate",
          "19 {250 100 moveto -5 0 rlineto stroke 0 33.333 translate } repeat grestore } def",
          "0 Debye_Ruler"})
        PsWriteLine(ps, line);
    PsSetFont(ps, "Times-Roman", 6);
    PsWriteLine(ps, "260 100 430 700 cliparea clip");
    PsRotate(ps, 90);
    PsTranslate(ps, 100, -848);
}

void DrawStick(Canvas& c, PostScriptWriter& ps, int x, int intensity) {
    MoveTo(c, x, StickBase);
    // On screen, y grows downward, so the stick rises by subtracting the intensity; on the page it
    // rises by adding it.
    LineRel(c, 0, -intensity);
    const float px = static_cast<float>(x);
    PsLine(ps, px, PsStickBase, px, static_cast<float>(PsStickBase + intensity), 0.5f, 0);
}

void DrawStickLabel(Canvas& c, PostScriptWriter& ps, int x, int intensity,
                    const std::string& label) {
    VertShadowTextUp(c, x + 4, StickBase - intensity - 3, 3, label);
    // The page is turned by 90 degrees: the label is turned back so that it reads upright.
    PsTextTurnedBack(ps, static_cast<float>(x + 1), static_cast<float>(PsStickBase + intensity + 3),
                     label);
}

void DrawSticks(const PowderLines& powder, const ProfileOptions& profile, Canvas& c,
                PostScriptWriter& ps) {
    for (const Spot& line : powder.lines.spots) {
        const int intensity = line.intensity;
        const int hx = HoleOf(powder, line).x;
        const int p = line.x;
        // A reflection of the K-alpha doublet is labelled once, at its K-alpha-1 line.
        const bool labelled =
            static_cast<float>(intensity) >= profile.label_minimum && line.line != 2;
        const std::string label = FilmLineLabel(line);
        SetColour(c, StickColour(intensity));
        // Each line gets a stick on both sides of its hole, at hx + p and hx - p. The second image
        // of a symmetric back line gets only the one at SecondBackX - p.
        DrawStick(c, ps, hx + p, intensity);
        DrawStick(c, ps, hx - p, intensity);
        if (SecondImage(powder, line)) {
            DrawStick(c, ps, SecondBackX - p, intensity);
            if (labelled) DrawStickLabel(c, ps, SecondBackX - p, intensity, label);
        }
        if (labelled) {
            DrawStickLabel(c, ps, hx + p, intensity, label);
            DrawStickLabel(c, ps, hx - p, intensity, label);
        }
    }
}

// The millimetre ruler along the base line: a dot every millimetre, longer ticks every 5
// and 10 millimetres.
void DrawRuler(Canvas& c, float centimeter) {
    SetColour(c, 3);
    Line(c, 0, StickBase, 600, StickBase);
    // centimeter is taken as pixels per centimetre. At 40 it gives n = 15 × 10 = 150 millimetre
    // marks, with mark i at x = round(i × 4) + 1.
    const int n = static_cast<int>(std::trunc(600.0f / centimeter)) * 10;
    for (int i = 0; i <= n; ++i) {
        const int x =
            static_cast<int>(std::nearbyint(static_cast<float>(i) * centimeter / 10.0f)) + 1;
        PutPixel(c, x, StickBase + 1, 3);
        if (i % 5 == 0) Line(c, x, StickBase, x, StickBase + 3);
        if (i % 10 == 0) Line(c, x, StickBase, x, StickBase + 5);
    }
}

} // namespace

std::string FilmLineLabel(const Spot& line) { return TripleText(line.h, line.k, line.l); }

void DrawDebyeFilm(const PowderLines& powder, const ExperimentSettings& settings,
                   const PatternOptions& options, const ProfileOptions& profile, Canvas& canvas,
                   PostScriptWriter& ps) {
    // The rings must come first, because WriteStickDiagramSetUp ends their PostScript clipping and
    // turn before the sticks are written.
    DrawRings(powder, settings, options, canvas, ps);
    SetWorkingViewport(canvas);
    // The box is given in working-viewport coordinates, hence StickAreaY1 - WorkingY1.
    PatternBox(canvas, StickAreaX1, StickAreaY1 - WorkingY1, 600, 170);
    SetViewport(canvas, StickAreaX1, StickAreaY1, StickAreaX2, StickAreaY2, true);
    WriteStickDiagramSetUp(ps);
    DrawSticks(powder, profile, canvas, ps);
    DrawRuler(canvas, settings.centimeter);
    SetWorkingViewport(canvas);
}

std::vector<std::string> DebyeAsciiLines(const PowderLines& powder,
                                         const std::string& cellFileName) {
    std::vector<std::string> lines = {"DEBYE-SHERRER for " + cellFileName +
                                      " (x,radius,intensity)"};
    // Every spot gets a row, including those with radius zero or less that get no ring.
    for (const Spot& line : powder.lines.spots)
        lines.push_back(IntFieldText(HoleOf(powder, line).x, 10) + IntFieldText(line.x, 10) +
                        IntFieldText(line.intensity, 10));
    return lines;
}

} // namespace lambro
