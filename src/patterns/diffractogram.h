// The powder diffractogram: intensity against 2 theta in the window of the profile options,
// with the powder lines as sticks and labels and, when the profile display is on, the line
// profile as a curve; on the screen, as a PostScript page body, and as the diffractogram's
// pattern ASCII file.
#pragma once

#include "base/postscript_writer.h"
#include "patterns/measured_overlay.h"
#include "patterns/profile_buffer.h"
#include "patterns/spot_list.h"
#include "platform/canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace lambro {

// The plot area's viewport (screen corners); the axis is y = 242 with its ticks below it, the
// sticks stand on 240 (on OverlayScreenBase while a measurement is drawn).
inline constexpr int PlotX1 = 23, PlotY1 = 72, PlotX2 = 628, PlotY2 = 326;

// True when the window can be drawn: its start lies below its end. Otherwise the view has
// its frame and axis only, the ASCII file its first line only and the page body is empty.
bool DiffractogramWindowValid(const ProfileOptions& options);

// Half-width of the sampling window of the curve for a window span (degrees): 4 points
// above 100 degrees, 2 above 70, else 0.
int CurveSampleHalfWidth(float span);
// The profile at the window start, P[Round(2 theta_1 * 40)], read within the grid.
float CurveStartValue(const ProfileOptions& options, const LineProfile& profile);
// The curve's value at plot column px: the largest profile point within the half-width
// around Round(2 theta_1 * 40 + px * span / 15), read within the grid.
float CurveSample(const ProfileOptions& options, const LineProfile& profile, int px);

// Where a line stands in the window: x = (2 theta - 2 theta_1) / step pixels from the window
// start (step = span / 600, 1 when that is 0), height h = intensity * height scale.
struct StickPlace {
    bool inside = false; // 2 theta_1 <= 2 theta <= 2 theta_2
    float x = 0;
    float h = 0;
};
StickPlace StickPlaceOf(const ProfileOptions& options, const Spot& line);

// The label of a line in the record's label mode: 1 none; 2 the indices without separators;
// 3 d with 3 decimals; 4 2 theta with 2 decimals; 5 the intensity (each but 2 with one
// trailing blank).
std::string DiffractogramLabel(const ProfileOptions& options, const Spot& line);

// A label of a line as it is drawn reading upward: on the screen VertTextUp's (x, y), the
// columns x to x + 7 and the rows y - 8 n to y - 1 of the plot for n characters; on the page
// PsTextUp's (x, y), the text running up from y and its letters to the left of x.
struct PlacedLabel {
    std::string text;
    float x = 0;
    float y = 0;
    std::size_t line = 0; // its line's place in the list
};
// The labels the screen draws: lines inside the window at or above the label minimum, each
// beside its stick above its top, moved down inside the plot when it would leave it at the top
// (and to the stick's left at the right end); where labels would overlap, the stronger line
// keeps its label; the K-alpha-2 line of a doublet has none (its K-alpha-1 line has it).
// base: the row the sticks stand on (240; OverlayScreenBase with a measurement).
std::vector<PlacedLabel> ScreenLabels(const SpotListRecord& lines, const ProfileOptions& options,
                                      int base = 240);
// The labels of the page (every line inside the window) in the same way, inside the page's
// plot (up to 590 above the axis's 240).
std::vector<PlacedLabel> PageLabels(const SpotListRecord& lines, const ProfileOptions& options,
                                    float base = 240.0f);
// The extent of a page label along its line at the page's 5-point font (points, an upper
// bound) and across it.
float PageLabelLength(const std::string& text);
inline constexpr float PageLabelHeight = 4.0f;
inline constexpr float PagePlotTop = 590.0f;

// The ticks along the axis: every 5 degrees in a window of 60 degrees or less, else every 10;
// x in plot columns from the window start (0..600) as the sticks, and the value as text.
struct AxisTick {
    float degrees;
    float x;
    std::string text;
};
std::vector<AxisTick> AxisTicks(const ProfileOptions& options);

// What the screen does around the drawing; empty entries do nothing.
struct DiffractogramHooks {
    std::function<void()> refresh_window_boxes; // the window values of the panel
    std::function<void()> pause;                // one second, after the curve
};

// What stands before the profile: the frame (full), the plot area cleared, the axis, then
// the window values refreshed. Leaves the plot's viewport in force.
void DrawDiffractogramAxis(bool full, const ProfileOptions& options, Canvas& canvas,
                           const DiffractogramHooks& hooks = {});
// The plot over the axis from the profile and the lines given: the measurement (when the
// overlay holds one), the curve (Profile display), the pause, the sticks and labels. Leaves
// the working viewport in force.
void DrawDiffractogramPlot(const SpotListRecord& lines, const ProfileOptions& options,
                           const LineProfile& profile, const MeasuredOverlay& overlay,
                           Canvas& canvas, const DiffractogramHooks& hooks = {});
// DrawDiffractogramAxis, then DrawDiffractogramPlot. The mouse pointer is the caller's.
void DrawDiffractogram(bool full, const SpotListRecord& lines, const ProfileOptions& options,
                       const LineProfile& profile, Canvas& canvas,
                       const DiffractogramHooks& hooks = {}, const MeasuredOverlay& overlay = {});

// DiffractogramToPostScript: the page body of the diffractogram (between the page frame's
// begin and end with kind 2 and "Powder method (Diffractogram)"): the curve when the profile
// display is on, the sticks and labels of the lines inside the window (every line labelled).
// With a measurement its overlay comes first and the pattern stands on OverlayPageBase.
void DiffractogramToPostScript(const SpotListRecord& lines, const ProfileOptions& options,
                               const LineProfile& profile, PostScriptWriter& ps,
                               const MeasuredOverlay& overlay = {});

// The diffractogram's pattern ASCII file: "DIFFRACTOGRAM for " + cell file name +
// " (x,intensity)", then per line inside the window its x (10:0) and intensity (10).
std::vector<std::string> DiffractogramAsciiLines(const SpotListRecord& lines,
                                                 const ProfileOptions& options,
                                                 const std::string& cellFileName);

} // namespace lambro
