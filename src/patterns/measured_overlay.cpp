/*
 * Turns a measured pattern and its fit into curves drawn over the diffractogram, both on the
 * screen and on a PostScript page. InWindow maps each measured point inside the window onto a plot
 * column from 0 to 600. MeasuredTrace and DifferenceTrace then bring counts to per cent of the
 * simulation: the first subtracts the fit's background, the second subtracts the fitted model, and
 * both divide by the fit's scale. Reduced thins dense traces. Both drawing functions first ask
 * NothingDrawn whether to show a reason line instead; otherwise they draw the difference zero line
 * and the two polylines, each clamped to its band.
 */
#include "patterns/measured_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lambro {

namespace {

// A value in pixels, held to 16-bit coordinates.
int Pixel(double value) {
    // nearbyint rounds in the current rounding mode, which is to nearest by default; the clamp
    // keeps far-off values inside 16-bit coordinates, so the int cast cannot overflow.
    const double r = std::nearbyint(value);
    return static_cast<int>(std::clamp(r, -32768.0, 32767.0));
}

// Plot columns of the window's points, reduced to four per column where they are dense.
std::vector<TracePoint> Reduced(std::vector<TracePoint> all) {
    // 1200 points is two per column over 600 columns; a trace of that size or smaller is returned
    // unchanged.
    if (all.size() <= 1200) return all;
    std::vector<TracePoint> kept;
    std::size_t i = 0;
    while (i < all.size()) {
        // The measured 2 theta strictly increase, so points of one column form a single run; the
        // column is the floor of x.
        const int column = static_cast<int>(std::floor(all[i].x));
        std::size_t j = i, low = i, high = i;
        while (j < all.size() && static_cast<int>(std::floor(all[j].x)) == column) {
            if (all[j].value < all[low].value) low = j;
            if (all[j].value > all[high].value) high = j;
            ++j;
        }
        // Keeps the first point, the earlier and then the later of the least and largest, and the
        // last, so the polyline still follows the data in order. Example: values 5, 2, 9, 3, 4 at
        // indices 10 to 14 keep indices 10, 11, 12 and 14. A column with one point pushes that
        // point four times.
        for (std::size_t k : {i, std::min(low, high), std::max(low, high), j - 1})
            kept.push_back(all[k]);
        i = j;
    }
    return kept;
}

// Calls each (index, x) of the measured points inside the window.
template <typename Each>
void InWindow(const ProfileOptions& o, const MeasuredPattern& p, Each each) {
    // A span that is zero, negative or NaN fails the test, and no point is passed on.
    const double span = o.window_end - o.window_start;
    if (!(span > 0)) return;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const double tt = p.two_theta[i];
        if (tt < o.window_start || tt > o.window_end) continue;
        // For example, a window of 10 to 70 degrees puts a point at 40 degrees in column (40 - 10)
        // / 60 * 600 = 300.
        each(i, static_cast<float>((tt - o.window_start) / span * 600.0));
    }
}

void Polyline(Canvas& c, const std::vector<TracePoint>& trace, float scale, int zero, int top,
              int bottom) {
    // Each segment joins the previous point to the current one, so a trace of fewer than two
    // points draws nothing.
    for (std::size_t i = 1; i < trace.size(); ++i) {
        // Screen y grows downward, so values are subtracted from the zero row; x is shifted by 5
        // to match the zero line drawn from 5 to 605.
        auto y = [&](float v) { return std::clamp(Pixel(zero - scale * v), top, bottom); };
        Line(c, Pixel(trace[i - 1].x + 5), y(trace[i - 1].value), Pixel(trace[i].x + 5),
             y(trace[i].value));
    }
}

void PagePolyline(PostScriptWriter& ps, const std::vector<TracePoint>& trace, float scale,
                  float zero, float low, float high, float width, float grey) {
    for (std::size_t i = 1; i < trace.size(); ++i) {
        // Page y grows upward, so values are added to the zero line here.
        auto y = [&](float v) { return std::clamp(zero + scale * v, low, high); };
        PsLine(ps, trace[i - 1].x, y(trace[i - 1].value), trace[i].x, y(trace[i].value), width,
               grey);
    }
}

// The line that says why nothing of the measurement is drawn; "" when it is drawn.
std::string NothingDrawn(const ProfileOptions& o, const MeasuredOverlay& overlay) {
    // A failed fit's message takes precedence over the window test; the caller has checked
    // present(), so fit and pattern are not null.
    if (!overlay.fit->ok) return overlay.fit->failure;
    bool any = false;
    InWindow(o, *overlay.pattern, [&](std::size_t, float) { any = true; });
    return any ? "" : overlay.pattern->name + ": no measured point in the window";
}

} // namespace

std::vector<TracePoint> MeasuredTrace(const ProfileOptions& options, const MeasuredPattern& pattern,
                                      const ProfileFit& fit) {
    std::vector<TracePoint> all;
    // A scale of 0 would divide by zero, so no trace is made.
    if (!fit.ok || fit.scale == 0.0) return all;
    InWindow(options, pattern, [&](std::size_t i, float x) {
        // For example, counts 700, background 500 and scale 200 give (700 - 500) / 200 = 1 per
        // cent.
        all.push_back({x, static_cast<float>((pattern.counts[i] - fit.background) / fit.scale)});
    });
    return Reduced(std::move(all));
}

std::vector<TracePoint> DifferenceTrace(const ProfileOptions& options, const LineProfile& profile,
                                        const MeasuredPattern& pattern, const ProfileFit& fit) {
    std::vector<TracePoint> all;
    if (!fit.ok || fit.scale == 0.0) return all;
    InWindow(options, pattern, [&](std::size_t i, float x) {
        // The residual counts minus model is divided by the same scale, so the difference band
        // shares the measurement's units.
        const double model = FittedValue(profile, fit, pattern.two_theta[i]);
        all.push_back({x, static_cast<float>((pattern.counts[i] - model) / fit.scale)});
    });
    return Reduced(std::move(all));
}

void DrawMeasuredOverlay(const ProfileOptions& options, const LineProfile& profile,
                         const MeasuredOverlay& overlay, Canvas& c) {
    if (!overlay.present()) return;
    SetLineThickness(c, 1);
    // The reason is cut to 74 characters so that it fits across the plot.
    if (const std::string why = NothingDrawn(options, overlay); !why.empty()) {
        SetColour(c, MeasuredColour);
        OutTextXY(c, 10, 4, why.substr(0, 74));
        return;
    }
    const ProfileFit& fit = *overlay.fit;
    const float scale = options.height_scale;
    SetColour(c, 8);
    Line(c, 5, DifferenceScreenZero, 605, DifferenceScreenZero);
    SetColour(c, MeasuredColour);
    // The measurement is clamped between row 0 and just below the base; the difference curve is
    // clamped between base + 3 and row 239.
    Polyline(c, MeasuredTrace(options, *overlay.pattern, fit), scale, OverlayScreenBase, 0,
             OverlayScreenBase + 1);
    SetColour(c, DifferenceColour);
    Polyline(c, DifferenceTrace(options, profile, *overlay.pattern, fit), scale,
             DifferenceScreenZero, OverlayScreenBase + 3, 239);
}

void MeasuredOverlayToPostScript(const ProfileOptions& options, const LineProfile& profile,
                                 const MeasuredOverlay& overlay, PostScriptWriter& ps) {
    if (!overlay.present()) return;
    PsSetFont(ps, "Times-Roman", 7);
    float y = 580.0f;
    // Fit lines go down from 580 in steps of 9; the reason line, when there is one, follows them.
    for (const std::string& text : FitTexts(*overlay.fit)) {
        PsText(ps, 8.0f, y, 0, text);
        y -= 9.0f;
    }
    if (const std::string why = NothingDrawn(options, overlay); !why.empty())
        PsText(ps, 8.0f, y, 0, why);
    PsSetFont(ps, "Times-Roman", 5);
    // drawn() requires only a successful fit; with no point in the window both traces are empty
    // and draw nothing.
    if (!overlay.drawn()) return;
    const float scale = options.height_scale;
    PsLine(ps, 0, DifferencePageZero, 600, DifferencePageZero, 0.2f, 0.6f);
    PagePolyline(ps, MeasuredTrace(options, *overlay.pattern, *overlay.fit), scale, OverlayPageBase,
                 OverlayPageBase - 1, 590, 0.3f, 0.5f);
    PagePolyline(ps, DifferenceTrace(options, profile, *overlay.pattern, *overlay.fit), scale,
                 DifferencePageZero, 243, OverlayPageBase - 3, 0.3f, 0);
}

std::vector<std::string> FitTexts(const ProfileFit& fit) {
    if (!fit.ok) return {fit.failure};
    char r[64];
    // rwp and rexp are multiplied by 100 to print as per cent; snprintf truncates anything that
    // does not fit in the 64 bytes.
    std::snprintf(r, sizeof r, "Rwp %.2f %% (exp. %.2f %%)", 100 * fit.rwp, 100 * fit.rexp);
    return {"scale " + ValueWithError(fit.scale, fit.scale_error),
            "zero " + ValueWithError(fit.zero, fit.zero_error) +
                (fit.zero_at_limit ? " at limit" : ""),
            "background " + ValueWithError(fit.background, fit.background_error), r};
}

} // namespace lambro
