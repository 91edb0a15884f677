// The screen toolkit: framed panels, buttons, bevels and captions that the screens are built
// from, shadowed and centred texts, pauses, the beep and the fade at exit. Positions are
// viewport-relative pixels; colours are palette indices 0-15. Every drawing operation hides
// the mouse cursor first and shows it again last. Region slots (ui/region_slots.h) and the
// mouse (ui/mouse.h) complete it.
#pragma once

#include "platform/canvas_toolkit.h"
#include "ui/mouse.h"
#include "ui/region_slots.h"

#include <string>

namespace lambro {

// ---- Start-up, timing and sound ----------------------------------------------------------

// Enters the graphics mode once at start-up: opens the display (window) with a cleared
// screen and the default palette, then tells the mouse driver the adapter (VGA).
void InitGraphics();
void PauseSecond(); // waits 1000 ms (so that the click that opened a pop-up is not its answer)
void Beep();        // 5000 Hz for 10 ms
// Fades every colour but 0 to black in 64 steps, one per displayed frame; the palette is
// not restored. Used when the program ends.
void FadeToBlack();

// RoundHalfEven (platform/canvas_toolkit.h) rounds halves to the even neighbour.

// ---- Bars and panels (x, y top-left, w, h width and height unless named corners) ----------

void FillBar(int x1, int y1, int x2, int y2, int colour); // solid bar, corners included
void FillGreyBar(int x1, int y1, int x2, int y2);         // the same in dark grey (8)
// Flat panel with a drop shadow 3 pixels down and right; thickness 1 or 3 (others keep the
// thickness in force).
void ShadowPanel(int x, int y, int w, int h, int thickness, int frameColour, int fillColour);
// Raised button or message box with one centred caption.
void RaisedBox(int x, int y, int w, int h, int fillColour, int frameColour, int borderColour,
               int textColour, const std::string& caption);
// The same with two caption lines.
void TwoLineBox(int x, int y, int w, int h, int fillColour, int frameColour, int borderColour,
                int textColour, const std::string& caption1, const std::string& caption2);
// Panel that opens from its middle line outward, with a left-aligned caption.
void UnfoldPanel(int x, int y, int w, int h, int fillColour, int frameColour, int borderColour,
                 int textColour, const std::string& caption);
// Dark-grey panel with a sunken inner frame that holds an input field.
void InputBox(int x, int y, int w, int h, int frameColour);
// Dark-grey filled panel with a one-pixel bevel.
void GreyPanel(int x, int y, int w, int h, int lightColour, int darkColour);
// One-pixel bevel just inside a rectangle: light left and top, dark right and bottom.
void Bevel(int x, int y, int w, int h, int lightColour, int darkColour);
// Frame that looks pressed in: black left and top, light grey right and bottom.
void SunkenFrame(int x, int y, int w, int h, int thickness);

// ---- Texts (8 x 8 font; the shadow is black unless a shadow colour is given) ---------------

void ShadowText(int x, int y, int colour, const std::string& s);       // shadow at (x+1, y+1)
void VertShadowText(int x, int y, int colour, const std::string& s);   // reading upward
void VertShadowTextUp(int x, int y, int colour, const std::string& s); // first char just above y
void VertTextUp(int x, int y, int colour, const std::string& s);       // no shadow, above y
// Centred between x1 and x2 with a black shadow; a text wider than the span starts left of x1.
void CentredShadowText(int x1, int x2, int y, int colour, const std::string& s);
void CentredShadowText2(int x1, int x2, int y, int colour, int shadowColour, const std::string& s);
void CentredText(int x1, int x2, int y, int colour, const std::string& s);     // no shadow
void CentredVertText(int x, int y1, int y2, int colour, const std::string& s); // vertical, centred

} // namespace lambro
