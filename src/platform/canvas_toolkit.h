// The screen toolkit's drawing on any canvas: bars, panels, the raised box and the bevel, and
// the shadowed, vertical and centred texts of the 8 x 8 font. The toolkit of the screens draws
// through these on the screen; the pattern drawings draw through them on their canvas.
#pragma once

#include "platform/canvas.h"

#include <string>

namespace lambro {

// Rounds to the nearest integer, halves to the even neighbour.
int RoundHalfEven(double value);
// The offset from `from` that centres a text of the 8 x 8 font between from and to.
int CentreOffset(int from, int to, const std::string& s);

// The first steps of a raised box (x, y top-left, w, h): black shadow 4 pixels down and
// right, thick border round the fill, thin outer frame 2 pixels outside.
void RaisedBody(Canvas& c, int x, int y, int w, int h, int fillColour, int frameColour,
                int borderColour);
// One-pixel bevel just inside a rectangle: light left and top, dark right and bottom.
void Bevel(Canvas& c, int x, int y, int w, int h, int lightColour, int darkColour);

// Solid bar, corners included.
void FillBar(Canvas& c, int x1, int y1, int x2, int y2, int colour);
// Flat panel with a drop shadow 3 pixels down and right; thickness 1 or 3.
void ShadowPanel(Canvas& c, int x, int y, int w, int h, int thickness, int frameColour,
                 int fillColour);
// Raised button or message box with one centred caption.
void RaisedBox(Canvas& c, int x, int y, int w, int h, int fillColour, int frameColour,
               int borderColour, int textColour, const std::string& caption);
// Dark-grey filled panel with a one-pixel bevel.
void GreyPanel(Canvas& c, int x, int y, int w, int h, int lightColour, int darkColour);

// Texts; the shadow is one pixel down and right.
void ShadowText(Canvas& c, int x, int y, int colour, const std::string& s);
void VertShadowText(Canvas& c, int x, int y, int colour, const std::string& s); // reading up
// Vertical text reading upward whose first character sits just above y.
void VertShadowTextUp(Canvas& c, int x, int y, int colour, const std::string& s);
void VertTextUp(Canvas& c, int x, int y, int colour, const std::string& s); // no shadow
// Centred between x1 and x2 with a shadow in shadowColour; a text wider than the span
// starts left of x1.
void CentredShadowText2(Canvas& c, int x1, int x2, int y, int colour, int shadowColour,
                        const std::string& s);
void CentredShadowText(Canvas& c, int x1, int x2, int y, int colour, const std::string& s);
void CentredText(Canvas& c, int x1, int x2, int y, int colour, const std::string& s);
// Vertical shadowed text reading upward, centred between y1 and y2 in a strip at x.
void CentredVertText(Canvas& c, int x, int y1, int y2, int colour, const std::string& s);

} // namespace lambro
