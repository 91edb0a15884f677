/*
 * Draws the fixed parts of the main screen on a canvas in fixed pixel coordinates. The title bar
 * comes first and sets the viewport the later pieces use. Then come the menu bar, the status line
 * with its marks text, and the pattern panel, whose size depends on the method and powder view.
 */
#include "patterns/simulation_frame.h"

#include "base/random_below.h"
#include "base/text_format.h"
#include "diffraction/diffraction_method.h"
#include "patterns/powder_canvas.h"
#include "patterns/profile_buffer.h"

#include <cmath>

namespace lambro {

namespace {

// Black ticks under a panel at (x, y) of w x h, one per centimetre, a second pixel every 5.
void DrawScaleTicks(Canvas& c, int x, int y, int w, int h, float centimeter) {
    // Whole centimetres that fit the width: w 600 at 37.8 pixels gives 15.87, truncated to 15, so
    // there are 16 ticks, longer at 0, 5, 10 and 15. A centimetre of 0 or less leaves only the
    // tick at the left edge.
    const int n = centimeter > 0 ? static_cast<int>(std::trunc(w / centimeter)) : 0;
    for (int i = 0; i <= n; ++i) {
        const int tx = x + RoundHalfEven(i * centimeter) + 1;
        PutPixel(c, tx, y + h + 1, 0);
        if (i % 5 == 0) PutPixel(c, tx, y + h, 0);
    }
}

} // namespace

void DrawTitleBar(Canvas& c) {
    const int right = MaxX(c), bottom = MaxY(c);
    // The whole screen first, so the flood fill from (5, 5) can spread until it meets colour 7.
    SetViewport(c, 0, 0, right, bottom, true);
    SetFillColour(c, 8);
    FloodFill(c, 5, 5, 7);
    ShadowPanel(c, 0, 0, 100, 15, 1, 2, 0);
    CentredShadowText(c, 0, 100, 4, 2, "Sep./98");
    ShadowPanel(c, 100, 0, 439, 15, 1, 2, 0);
    ShadowPanel(c, 539, 0, 100, 15, 1, 2, 0);
    CentredShadowText(c, 540, 640, 4, 2, "EXIT");
    SetViewport(c, 101, 1, 537, 13, true);
    // The name field's viewport is 437 by 13 pixels, so the stars in colours 1 to 14 stay inside
    // it.
    for (int i = 0; i < 150; ++i) {
        const int x = RandomBelow(437);
        const int y = RandomBelow(13);
        PutPixel(c, x, y, 1 + RandomBelow(14));
    }
    SetViewport(c, 0, 0, right, bottom, true);
    CentredShadowText(c, 100, 540, 4, 15, "- LAMBRO 1.1 -");
    SetViewport(c, 0, 22, right, bottom, true);
}

// Down to the screen's last row, so that no strip of the picture under it stays.
void ClearWorkArea(Canvas& c) { FillBar(c, 0, 1, 639, 454, 8); }

void DrawMenuBar(Canvas& c) {
    for (int i = 0; i < 8; ++i) {
        // Items 75 pixels wide every 77 pixels leave 2-pixel gaps; the eighth ends at x 624.
        ShadowPanel(c, 10 + 77 * i, 18, 75, 15, 1, 11, 3);
        CentredShadowText(c, 10 + 77 * i, 87 + 77 * i, 22, 11, MenuBarCaptions[i]);
    }
}

void DrawStatusLine(Canvas& c, const StatusLineTexts& texts) {
    GreyPanel(c, 10, 0, 100, 14, 0, 7);
    CentredShadowText(c, 10, 110, 4, 13, texts.method);
    GreyPanel(c, 115, 0, 75, 14, 0, 7);
    CentredShadowText(c, 115, 190, 4, 13, texts.cell);
    GreyPanel(c, 195, 0, 85, 14, 0, 7);
    ShadowText(c, 200, 4, 7, "ref: " + IntToTextSp(texts.reflections));
    GreyPanel(c, 285, 0, 100, 14, 0, 7);
    CentredShadowText(c, 285, 385, 4, 13, texts.orientation);
    GreyPanel(c, 390, 0, 75, 14, 0, 7);
    ShadowText(c, 395, 4, 7, "d-value");
    GreyPanel(c, 470, 0, 80, 14, 0, 7);
    ShadowText(c, 475, 4, 7, "theta");
    GreyPanel(c, 555, 0, 70, 14, 0, 7);
    ShadowText(c, 560, 4, 7, "Int [%]");
    // Clearing first removes longer marks from an earlier call; the text then ends at x 626 at 8
    // pixels a character, so "photo" starts at 586.
    FillBar(c, 330, 36, 626, 43, 8);
    SetColour(c, 14);
    OutTextXY(c, 626 - 8 * static_cast<int>(texts.marks.size()), 36, texts.marks);
}

std::string StatusMarksText(const StatusMarks& marks) {
    std::string text;
    // Two blanks go only between marks: mirror and photo give "mirror X  photo".
    const auto add = [&](const std::string& mark) { text += (text.empty() ? "" : "  ") + mark; };
    if (marks.mirror) add("mirror X");
    if (marks.zoom != 1.0f) add("zoom " + TrimBlanks(RealToText(marks.zoom, 4, 2)));
    if (marks.reversed) add("rev. col.");
    if (marks.label_minimum != 10.0f)
        add("lab.min " + TrimBlanks(RealToText(marks.label_minimum, 5, 1)) + "%");
    if (marks.photograph) add("photo");
    return text;
}

void DrawPatternPanel(Canvas& c, int method, int powderViewMode, bool reversed, float centimeter) {
    const int background = reversed ? 15 : 0;
    SetWorkingViewport(c);
    if (method != PowderMethod) {
        RaisedBox(c, 20, 45, 600, 400, background, 0, 7, 0, "");
        DrawScaleTicks(c, 20, 45, 600, 400, centimeter);
    } else if (powderViewMode == PowderViewFilm) {
        RaisedBox(c, 20, 45, 600, 80, background, 0, 7, 0, "");
        DrawScaleTicks(c, 20, 45, 600, 80, centimeter);
    } else {
        // The diffractogram panel is black and has no ticks, whatever reversed says.
        RaisedBox(c, 20, 45, 610, 260, 0, 0, 7, 0, "");
    }
}

} // namespace lambro
