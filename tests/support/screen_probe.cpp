/*
 * Checks what the screen canvas shows against a reference drawing, and works out where the
 * toolkit's centred texts and box captions land. ShowsText draws the text in colour 15 on a blank
 * screen-sized canvas and compares it pixel by pixel with Screen(), inside the text's box only.
 * The position helpers are plain arithmetic, and CountColour reads Screen() directly.
 */
#include "support/screen_probe.h"

#include "platform/canvas.h"
#include "platform/platform.h"

#include <cmath>

namespace lambro::testing {

bool ShowsText(int x, int y, int colour, const std::string& text) {
    Canvas expected = MakeCanvas(ScreenWidth, ScreenHeight);
    SetColour(expected, 15);
    OutTextXY(expected, x, y, text);
    const Canvas& screen = Screen();
    // Trailing blanks draw nothing; whatever lies under them is not looked at.
    std::size_t drawn = text.find_last_not_of(' ');
    // For "ab  " the last non-blank character is at index 1, so the box is 16 pixels wide. An
    // all-blank text gives width 0, checks nothing and returns true.
    int width = drawn == std::string::npos ? 0 : 8 * static_cast<int>(drawn + 1);
    for (int py = y; py < y + 8; ++py) {
        for (int px = x; px < x + width; ++px) {
            // Colour 15 only marks glyph pixels in the reference: a set pixel must show the colour
            // on screen, and an unset one must not.
            bool lit = PixelAt(expected, px, py) == 15;
            bool shown = PixelAt(screen, px, py) == colour;
            if (lit != shown) return false;
        }
    }
    return true;
}

int CentredTextX(int x1, int x2, const std::string& text, int originX) {
    // For x1=120, x2=520 and a 10-character text: (400 - 80) / 2 = 160, so the result is originX +
    // 280.
    double off = std::nearbyint((x2 - x1 - 8.0 * static_cast<double>(text.size())) / 2.0);
    return originX + x1 + static_cast<int>(off);
}

int CentredShadowTextX(int x1, int x2, const std::string& text, int originX) {
    return CentredTextX(x1, x2, text, originX) + 1;
}

int RaisedBoxCaptionY(int y, int h, int originY) {
    // For y=100 and h=20: 100 + 10 - 3 = 107, plus originY.
    return originY + static_cast<int>(std::nearbyint(y + h / 2.0)) - 3;
}

int CountColour(int x1, int y1, int x2, int y2, int colour) {
    int count = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (PixelAt(Screen(), x, y) == colour) ++count;
    return count;
}

} // namespace lambro::testing
