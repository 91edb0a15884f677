// Looking at the screen canvas in tests: whether a text stands at a place in a colour, and
// where the toolkit's centred texts start.
#pragma once

#include <string>

namespace lambro::testing {

// True when the screen shows text in the 8 x 8 font with its top-left corner at the
// absolute position (x, y): every pixel of the glyphs has the colour, and no other pixel
// of the text's box (up to its last non-blank character) has it.
bool ShowsText(int x, int y, int colour, const std::string& text);

// Absolute x at which CentredShadowText / CentredText between x1 and x2 (viewport x plus
// originX) puts the text itself (not its shadow).
int CentredShadowTextX(int x1, int x2, const std::string& text, int originX = 0);
int CentredTextX(int x1, int x2, const std::string& text, int originX = 0);

// Absolute y of the caption of a RaisedBox at viewport y with height h (originY added).
int RaisedBoxCaptionY(int y, int h, int originY = 0);

// Number of pixels of the colour in the absolute rectangle (corners included).
int CountColour(int x1, int y1, int x2, int y2, int colour);

} // namespace lambro::testing
