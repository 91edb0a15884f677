/*
 * Draws the powder diffractogram on screen, writes it as PostScript and lists its lines as ASCII,
 * all over the 2-theta window window_start..window_end mapped onto 600 pixels. StickPlaceOf places
 * each line. CurveSample reads the profile grid at 40 points per degree, taking the maximum of
 * neighbouring points for wide windows. Labels are chosen strongest first so that colliding ones
 * are dropped, then handed back in line order. Screen drawing is split into DrawDiffractogramAxis
 * and DrawDiffractogramPlot, with optional hooks, and a window whose start is not below its end
 * draws no plot.
 */
#include "patterns/diffractogram.h"

#include "base/text_format.h"
#include "patterns/measured_overlay.h"
#include "patterns/powder_canvas.h"
#include "patterns/powder_lines.h"

#include <algorithm>
#include <cmath>

namespace lambro {

namespace {

constexpr int LastPoint = ProfilePoints - 1;
constexpr int StickBase = 240; // without a measurement; OverlayScreenBase with one

// Nearest whole number (halves to even), held to 16-bit pixel coordinates.
int Pixel(float value) {
    // nearbyint rounds 2.5 to 2 under the default rounding mode. A NaN fails the first test and
    // gives -32768.
    const float r = std::nearbyint(value);
    if (!(r > -32768.0f)) return -32768;
    if (r > 32767.0f) return 32767;
    return static_cast<int>(r);
}

// A profile index held to the grid (an index beyond any grid, or none, is held as well).
int GridIndex(float value) {
    const float r = std::nearbyint(value);
    // A NaN, and anything up to zero, gives index 0.
    if (!(r > 0.0f)) return 0;
    if (r > static_cast<float>(LastPoint)) return LastPoint;
    return static_cast<int>(r);
}

// A rounded profile index, held far enough outside the grid to stay a whole number.
long WideIndex(float value) {
    const float r = std::nearbyint(value);
    // The bounds keep the conversion to long defined and leave room for idx ± w without overflow.
    if (!(r > -1.0e6f)) return -1000000L;
    if (r > 1.0e6f) return 1000000L;
    return static_cast<long>(r);
}

float At(const LineProfile& profile, int i) { return profile.points[static_cast<std::size_t>(i)]; }

float Span(const ProfileOptions& options) { return options.window_end - options.window_start; }

void DrawFrame(Canvas& c) {
    SetWorkingViewport(c);
    PatternBox(c, 20, 45, 610, 260);
}

void DrawAxis(const ProfileOptions& options, Canvas& c) {
    SetColour(c, 2);
    // The axis line starts at x 5, so every tick and stick x below carries the same offset of 5.
    Line(c, 5, 242, 605, 242);
    const std::string start = RealToText(options.window_start, 6, 2);
    const std::string end = RealToText(options.window_end, 6, 2);
    OutTextXY(c, 5, 247, start);
    OutTextXY(c, 557, 247, end);
    CentredText(c, 20, 620, 247, 2, "2-Theta");
    // The ticks under the axis; their values where they keep clear of the texts above.
    const int startEnd = 5 + 8 * static_cast<int>(start.size()) + 4;
    const int captionLeft = 320 - 28 - 4, captionRight = 320 + 28 + 4;
    for (const AxisTick& tick : AxisTicks(options)) {
        const int x = Pixel(tick.x + 5.0f);
        Line(c, x, 243, x, 245);
        const int width = 8 * static_cast<int>(tick.text.size());
        const int left = x - width / 2, right = left + width;
        // A tick value is skipped if it would run into the start value, into the end value at 557
        // with its gap, or into the caption.
        if (left < startEnd || right > 557 - 4 || (right > captionLeft && left < captionRight))
            continue;
        OutTextXY(c, left, 247, tick.text);
    }
}

void DrawCurve(const ProfileOptions& options, const LineProfile& profile, int base, Canvas& c) {
    SetColour(c, 15);
    SetLineThickness(c, 1);
    const float scale = options.height_scale;
    const float b = static_cast<float>(base);
    float previous = CurveStartValue(options, profile);
    // Each pixel draws a segment from the previous sample to the current one. y is base minus the
    // scaled value because screen y grows downward.
    for (int px = 1; px <= 599; ++px) {
        const float peak = CurveSample(options, profile, px);
        Line(c, px + 4, Pixel(b - scale * previous), px + 5, Pixel(b - scale * peak));
        previous = peak;
    }
}

void DrawSticks(const SpotListRecord& lines, const ProfileOptions& options, int base, Canvas& c) {
    for (const Spot& line : lines.spots) {
        const StickPlace place = StickPlaceOf(options, line);
        if (!place.inside) continue;
        const int px = Pixel(place.x + 5.0f);
        const int ph = Pixel(place.h);
        SetColour(c, 2);
        MoveTo(c, px, base);
        // While the profile curve is shown, sticks are only 4-pixel marks at the base; otherwise
        // they take the line's scaled height.
        LineRel(c, 0, options.profile_display ? -4 : -ph);
    }
    for (const PlacedLabel& label : ScreenLabels(lines, options, base))
        VertTextUp(c, static_cast<int>(label.x), static_cast<int>(label.y), 2, label.text);
}

// A label's box: x1..x2 across its line, y1..y2 along it.
struct LabelBox {
    float x1, x2, y1, y2;
};

// True (and the box kept) when the box overlaps none kept before.
bool KeepApart(std::vector<LabelBox>& kept, const LabelBox& box) {
    for (const LabelBox& k : kept)
        if (box.x1 <= k.x2 && k.x1 <= box.x2 && box.y1 <= k.y2 && k.y1 <= box.y2) return false;
    kept.push_back(box);
    return true;
}

// The lines that may have a label, the strongest first (of equal ones the earlier), so that
// where labels collide the stronger line keeps its own; a reflection of the K-alpha doublet is
// labelled once, at its K-alpha-1 line.
std::vector<std::size_t> LabelOrder(const SpotListRecord& lines) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < lines.spots.size(); ++i)
        if (lines.spots[i].line != 2) order.push_back(i);
    auto strength = [&](std::size_t i) {
        const Spot& s = lines.spots[i];
        // A positive percent ranks the line; otherwise its raw intensity does.
        return s.percent > 0 ? s.percent : static_cast<float>(s.intensity);
    };
    // stable_sort keeps equal strengths in list order, so the earlier of two equal lines wins a
    // collision.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return strength(a) > strength(b); });
    return order;
}

// The labels in the order of their lines (the order they are drawn and written in).
std::vector<PlacedLabel> InLineOrder(std::vector<PlacedLabel> placed) {
    // Each label has its own line index, so this order is total. DiffractogramToPostScript walks
    // the labels alongside the lines and needs them in ascending order.
    std::sort(placed.begin(), placed.end(),
              [](const PlacedLabel& a, const PlacedLabel& b) { return a.line < b.line; });
    return placed;
}

} // namespace

bool DiffractogramWindowValid(const ProfileOptions& options) {
    return options.window_start < options.window_end;
}

int CurveSampleHalfWidth(float span) {
    // Above a span of 100 degrees, a pixel covers more than 6.7 grid points (100 × 40 / 600), so 9
    // points are read. Above 70 degrees, 5 points are read; otherwise one.
    if (span > 100.0f) return 4;
    if (span > 70.0f) return 2;
    return 0;
}

float CurveStartValue(const ProfileOptions& options, const LineProfile& profile) {
    // window_start × 40 is the grid index of the window's first 2-theta.
    return At(profile, GridIndex(options.window_start * 40.0f));
}

float CurveSample(const ProfileOptions& options, const LineProfile& profile, int px) {
    const float span = Span(options);
    // px × span / 15 is px / 600 of the span in grid points, so pixel 600 reaches window_end × 40.
    // For example, window 10 to 70 at pixel 300 gives 400 + 1200 = 1600, which is 40 degrees.
    const long idx =
        WideIndex(options.window_start * 40.0f + static_cast<float>(px) * span / 15.0f);
    const int w = CurveSampleHalfWidth(span);
    // Only points inside the grid are read; a window wholly outside it reads the nearest end.
    long first = std::max(idx - w, 0L);
    long last = std::min(idx + w, static_cast<long>(LastPoint));
    // When the whole neighbourhood lies beyond one end of the grid, first exceeds last, so both
    // are set to that end and one point is read.
    if (first > last) first = last = std::clamp(idx, 0L, static_cast<long>(LastPoint));
    float peak = At(profile, static_cast<int>(first));
    for (long i = first + 1; i <= last; ++i)
        peak = std::max(peak, At(profile, static_cast<int>(i)));
    return peak;
}

std::vector<AxisTick> AxisTicks(const ProfileOptions& options) {
    std::vector<AxisTick> ticks;
    if (!DiffractogramWindowValid(options)) return ticks;
    const float span = Span(options);
    // Windows up to 60 degrees get ticks every 5 degrees; wider ones get them every 10.
    const int step = span <= 60.0f ? 5 : 10;
    // For example, window 12.5 to 47 (step 5) gives k from 3 to 9, so ticks 15 to 45. The first
    // tick lands at (15 - 12.5) / 34.5 × 600 ≈ 43.5 pixels.
    const int first = static_cast<int>(std::ceil(options.window_start / step));
    const int last = static_cast<int>(std::floor(options.window_end / step));
    // k is held to ±1000, so at most 2001 ticks are made however large the window is.
    for (int k = std::max(first, -1000); k <= std::min(last, 1000); ++k) {
        const int degrees = k * step;
        ticks.push_back({static_cast<float>(degrees),
                         (static_cast<float>(degrees) - options.window_start) / span * 600.0f,
                         std::to_string(degrees)});
    }
    return ticks;
}

std::vector<PlacedLabel> ScreenLabels(const SpotListRecord& lines, const ProfileOptions& options,
                                      int base) {
    constexpr int PlotRight = PlotX2 - PlotX1;
    std::vector<PlacedLabel> placed;
    std::vector<LabelBox> kept;
    if (!DiffractogramWindowValid(options)) return placed;
    for (const std::size_t index : LabelOrder(lines)) {
        const Spot& line = lines.spots[index];
        const StickPlace place = StickPlaceOf(options, line);
        // Lines outside the window or below label_minimum get no label. Label modes other than 2
        // to 5 give blank text, which the next test skips.
        if (!place.inside || static_cast<float>(line.intensity) < options.label_minimum) continue;
        std::string text = DiffractogramLabel(options, line);
        if (TrimBlanks(text).empty()) continue;
        const int length = 8 * static_cast<int>(text.size());
        const int px = Pixel(place.x + 5.0f);
        int x = px + 4;
        // A label stands in an 8-pixel column right of its stick; near the plot's right edge, the
        // column moves to the left of the stick.
        if (x + 7 > PlotRight) x = px - 9; // the last column: left of the stick
        int y = base - Pixel(place.h) - 3;
        // Text runs upward for length pixels from y. Holding y to at least length keeps the top
        // row at 0 or below, and y is also held to at most base.
        if (y - length < 0) y = length; // its top row inside the plot
        if (y > base) y = base;
        // The box covers columns x..x+7 and rows y-length..y-1. A label overlapping a stronger one
        // already kept is dropped.
        if (!KeepApart(kept, {float(x), float(x + 7), float(y - length), float(y - 1)})) continue;
        placed.push_back({std::move(text), float(x), float(y), index});
    }
    return InLineOrder(std::move(placed));
}

float PageLabelLength(const std::string& text) {
    return 3.0f * static_cast<float>(text.size()); // Times-Roman at 5 points: under 0.6 em
}

std::vector<PlacedLabel> PageLabels(const SpotListRecord& lines, const ProfileOptions& options,
                                    float base) {
    std::vector<PlacedLabel> placed;
    std::vector<LabelBox> kept;
    if (!DiffractogramWindowValid(options)) return placed;
    for (const std::size_t index : LabelOrder(lines)) {
        const Spot& line = lines.spots[index];
        const StickPlace place = StickPlaceOf(options, line);
        if (!place.inside) continue;
        std::string text = DiffractogramLabel(options, line);
        const float length = PageLabelLength(text);
        float x = place.x + 1.0f;
        // Page y grows upward, so the label starts 3 units above the stick's top.
        float y = base + place.h + 3.0f;
        if (y + length > PagePlotTop) { // moved down beside its line
            y = PagePlotTop - length;
            // This moves the label one label height plus 1 further right than its usual place.
            x = place.x + 1.0f + PageLabelHeight + 1.0f;
        }
        // The box is PageLabelHeight wide, ending at x, and length tall from y.
        if (!KeepApart(kept, {x - PageLabelHeight, x, y, y + length})) continue;
        placed.push_back({std::move(text), x, y, index});
    }
    return InLineOrder(std::move(placed));
}

StickPlace StickPlaceOf(const ProfileOptions& options, const Spot& line) {
    StickPlace place;
    const float tt = LineTwoTheta(line);
    float step = Span(options) / 600.0f;
    // A zero-width window would divide by zero; step 1 keeps x finite, and only a line exactly at
    // the start is then inside.
    if (step == 0.0f) step = 1.0f;
    place.inside = options.window_start <= tt && tt <= options.window_end;
    // For example, window 10 to 70 gives step 0.1, so a line at 40 degrees lands at x 300.
    place.x = (tt - options.window_start) / step;
    place.h = static_cast<float>(line.intensity) * options.height_scale;
    return place;
}

std::string DiffractogramLabel(const ProfileOptions& options, const Spot& line) {
    switch (options.label_mode) {
    // Mode 1, and every mode outside 2 to 5, gives "", which ScreenLabels skips.
    case 2: return TripleText(line.h, line.k, line.l);
    case 3: return RealToTextSp(line.d, 5, 3);
    case 4: return RealToTextSp(LineTwoTheta(line), 5, 2);
    case 5: return IntToTextSp(line.intensity);
    default: return "";
    }
}

void DrawDiffractogramAxis(bool full, const ProfileOptions& options, Canvas& c,
                           const DiffractogramHooks& hooks) {
    if (full) DrawFrame(c);
    SetViewport(c, PlotX1, PlotY1, PlotX2, PlotY2, true);
    // Clearing the plot viewport removes the previous curve and sticks before the axis is drawn
    // again.
    ClearViewport(c);
    DrawAxis(options, c);
    if (hooks.refresh_window_boxes) hooks.refresh_window_boxes();
}

void DrawDiffractogramPlot(const SpotListRecord& lines, const ProfileOptions& options,
                           const LineProfile& profile, const MeasuredOverlay& overlay, Canvas& c,
                           const DiffractogramHooks& hooks) {
    SetViewport(c, PlotX1, PlotY1, PlotX2, PlotY2, true);
    // While a measured overlay is drawn, the base line moves to OverlayScreenBase.
    const int base = overlay.drawn() ? OverlayScreenBase : StickBase;
    const bool drawable = DiffractogramWindowValid(options);
    if (drawable) DrawMeasuredOverlay(options, profile, overlay, c);
    if (drawable && options.profile_display) DrawCurve(options, profile, base, c);
    // pause runs after the curve and before the sticks.
    if (hooks.pause) hooks.pause();
    if (drawable) DrawSticks(lines, options, base, c);
    SetWorkingViewport(c);
}

void DrawDiffractogram(bool full, const SpotListRecord& lines, const ProfileOptions& options,
                       const LineProfile& profile, Canvas& c, const DiffractogramHooks& hooks,
                       const MeasuredOverlay& overlay) {
    DrawDiffractogramAxis(full, options, c, hooks);
    DrawDiffractogramPlot(lines, options, profile, overlay, c, hooks);
}

void DiffractogramToPostScript(const SpotListRecord& lines, const ProfileOptions& options,
                               const LineProfile& profile, PostScriptWriter& ps,
                               const MeasuredOverlay& overlay) {
    if (!DiffractogramWindowValid(options)) return;
    MeasuredOverlayToPostScript(options, profile, overlay, ps);
    // Page y grows upward, so heights are added to the base rather than subtracted.
    const float base = overlay.drawn() ? OverlayPageBase : 240.0f;
    const float scale = options.height_scale;
    if (options.profile_display) {
        float previous = CurveStartValue(options, profile);
        // This loop runs to pixel 600, one more than the screen's 599, and draws from px - 1 to px
        // without the screen's offset.
        for (int px = 1; px <= 600; ++px) {
            const float peak = CurveSample(options, profile, px);
            PsLine(ps, static_cast<float>(px - 1), base + scale * previous, static_cast<float>(px),
                   base + scale * peak, 0.5f, 0);
            previous = peak;
        }
    }
    // Each line, then its label when it has room.
    const std::vector<PlacedLabel> labels = PageLabels(lines, options, base);
    std::size_t next = 0;
    for (std::size_t index = 0; index < lines.spots.size(); ++index) {
        const StickPlace place = StickPlaceOf(options, lines.spots[index]);
        if (!place.inside) continue;
        const float top = base + (options.profile_display ? 4.0f : place.h);
        PsLine(ps, place.x, base, place.x, top, 0.5f, 0);
        // Because labels are ascending by line, a single forward index matches each label to its
        // line.
        if (next < labels.size() && labels[next].line == index) {
            PsTextUp(ps, labels[next].x, labels[next].y, labels[next].text);
            ++next;
        }
    }
}

std::vector<std::string> DiffractogramAsciiLines(const SpotListRecord& lines,
                                                 const ProfileOptions& options,
                                                 const std::string& cellFileName) {
    std::vector<std::string> rows = {"DIFFRACTOGRAM for " + cellFileName + " (x,intensity)"};
    // An invalid window gives the heading line alone.
    if (!DiffractogramWindowValid(options)) return rows;
    for (const Spot& line : lines.spots) {
        const StickPlace place = StickPlaceOf(options, line);
        if (place.inside)
            rows.push_back(FixedText(place.x, 10, 0) + IntFieldText(line.intensity, 10));
    }
    return rows;
}

} // namespace lambro
