/*
 * Draws the measurement panel: a dark backdrop, a bevelled frame, the title and the Load button.
 * Below them it shows either "none loaded" or the Show/Hide button with the file's name and the
 * fit lines.
 */
#include "patterns/measurement_panel.h"

#include "patterns/measured_overlay.h"
#include "platform/canvas_toolkit.h"

namespace lambro {

namespace {

constexpr int PanelX = 422, PanelY = 356, PanelWidth = 213, PanelHeight = 90;
constexpr int TextX = 430, FirstTextY = 390, TextStep = 11, ShownCharacters = 25;

void Button(Canvas& c, int x, const std::string& caption) {
    ShadowPanel(c, x, MeasuredButtonY, MeasuredButtonWidth, MeasuredButtonHeight, 1, 7, 8);
    CentredShadowText(c, x, x + MeasuredButtonWidth, MeasuredButtonY + 4, 7, caption);
}

} // namespace

void DrawMeasurementPanel(Canvas& c, const MeasurementPanelTexts& panel) {
    FillBar(c, PanelX, PanelY - 5, PanelX + PanelWidth, PanelY + PanelHeight, 8);
    Bevel(c, PanelX, PanelY, PanelWidth, PanelHeight, 7, 0);
    // This bar clears the frame behind the title so that the caption stands on the backdrop
    // colour.
    FillBar(c, 480, 351, 577, 363, 8);
    CentredShadowText(c, PanelX, PanelX + PanelWidth, 353, 14, "Measurement");
    Button(c, MeasuredLoadX, "Load...");
    if (!panel.loaded) {
        ShadowText(c, TextX, FirstTextY, 7, "none loaded");
        return;
    }
    Button(c, MeasuredShowX, panel.shown ? "Hide" : "Show");
    int y = FirstTextY;
    // Lines stop once y passes 356 + 90 - 12 = 434; from 390 in steps of 11, at most five lines
    // fit.
    for (std::size_t i = 0; i < panel.lines.size() && y <= PanelY + PanelHeight - 12; ++i) {
        std::string text = panel.lines[i];
        // Lines are cut to 25 characters to stay inside the panel's width.
        if (text.size() > ShownCharacters) text = text.substr(0, ShownCharacters);
        // The first line, the file's name, takes the measurement's colour; the fit lines are grey.
        ShadowText(c, TextX, y, i == 0 ? MeasuredColour : 7, text);
        y += TextStep;
    }
}

} // namespace lambro
