// The seam between the program and the outside world: the screen canvas and its graphics
// operations, the palette, the pointer (mouse driver), the keyboard, the clock and the
// speaker. Everything the program draws goes onto our own 640 x 480 canvas of palette
// indices; a backend shows it and supplies input. Two backends define the backend functions
// below and are chosen at link time: sdl_* (a real window; the program `lambro`) and
// headless_* (scripted input on a virtual clock; tests and windowless programs, see
// platform/headless.h). The graphics operations themselves are backend-independent.
//
// Coordinates: drawing is relative to the viewport (origin and clipping limit); pointer
// positions are absolute screen pixels (0-639, 0-479). Colours are palette indices 0-15.
// Times are milliseconds.
#pragma once

#include "platform/canvas.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace lambro {

// ===========================================================================================
// Display (backend)
// ===========================================================================================

// Opens the display once at start-up: the SDL backend opens its window (1280 x 960, logical
// 640 x 480, resizable); the headless backend does nothing. Clears the screen canvas.
void OpenDisplay(const std::string& title);
// Closes the display at program end (after the fade); safe to call when not open.
void CloseDisplay();
// Shows the canvas with the current palette as the next displayed frame and returns when it
// is on screen (about 1/60 s). Used by the fade to black, one palette step per frame.
void WaitForFrame();
// Called by every screen graphics operation: the backend may show the changed canvas now
// (the SDL backend refreshes at most ~60 times a second). Callers never need it themselves.
void ScreenChanged();

// Closing the window is the user's way to end the program (the main menu's EXIT). From the
// moment the window was closed every pointer and keyboard query (PointerState,
// PointerPressInfo, KeyWaiting, ReadKey) throws WindowClosed, so any wait loop is left at
// once; the program entry catches it and ends the program as EXIT does.
struct WindowClosed : std::runtime_error {
    WindowClosed() : std::runtime_error("the window was closed") {}
};
// True once the user has closed the window (for code that wants to look without throwing).
bool WindowCloseRequested();

// ===========================================================================================
// Screen graphics (backend-independent): the primitives of canvas.h on the screen canvas
// ===========================================================================================

Canvas& Screen();   // the 640 x 480 screen canvas
void ClearScreen(); // whole screen colour 0; viewport := whole screen
void SetViewport(int x1, int y1, int x2, int y2, bool clip); // absolute corners; origin
void ClearViewport();                           // viewport colour 0; current point to its origin
Viewport GetViewport();                         // the viewport in force
void SetColour(int colour);                     // colour of lines, outlines and text
int GetColour();                                // the colour in force
void SetFillColour(int colour);                 // solid fill colour of bars, ellipses and fills
void SetLineThickness(int thickness);           // 1 or 3; other values leave it unchanged
int GetLineThickness();                         // the thickness in force
void SetTextDirection(TextDirection direction); // horizontal, or vertical reading upward
int MaxX();                                     // largest x of the screen: 639
int MaxY();                                     // largest y of the screen: 479
void PutPixel(int x, int y, int colour);        // one pixel, clipped
int GetPixel(int x, int y);                // colour at a viewport-relative position (0 off-screen)
void MoveTo(int x, int y);                 // current point
void LineRel(int dx, int dy);              // line from the current point by (dx, dy); moves it
void LineTo(int x, int y);                 // line from the current point to (x, y); moves it
void Line(int x1, int y1, int x2, int y2); // line in colour and thickness
void Rectangle(int x1, int y1, int x2, int y2);        // outline through two corners
void Bar(int x1, int y1, int x2, int y2);              // solid bar in the fill colour, corners in
void Circle(int x, int y, int r);                      // circle outline, radius r pixels
void FillEllipse(int x, int y, int rx, int ry);        // filled (fill colour), outlined (colour)
void FloodFill(int x, int y, int border);              // fill up to pixels of the border colour
void OutTextXY(int x, int y, const std::string& text); // 8 x 8 text; see canvas.h
// Captured images (format in canvas.h); corners and positions viewport-relative.
std::vector<std::uint8_t> GetImage(int x1, int y1, int x2, int y2);
void PutImage(int x, int y, const std::vector<std::uint8_t>& image, PutMode mode);

// ===========================================================================================
// Palette (backend-independent state, shown by the backend)
// ===========================================================================================

// One colour register: red, green, blue, each 0-63 (6 bits, as the VGA colour registers).
struct PaletteEntry {
    std::uint8_t red = 0, green = 0, blue = 0;
};
PaletteEntry GetPaletteEntry(int index);             // register 0-15
void SetPaletteEntry(int index, PaletteEntry entry); // register 0-15; shown from next frame
void ResetPalette();                                 // the 16 default colours
// Display colour of a register as 8-bit red, green, blue (for PNG and window).
void PaletteRgb(int index, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b);

// ===========================================================================================
// Pointer: the mouse driver (backend-independent state, fed by the backend)
// ===========================================================================================
// Buttons are a bit set: bit 0 left, bit 1 right, bit 2 middle. A button pressed and
// released between two queries is reported as held by the next query, exactly once.

// Driver reset at start-up: cursor hidden (hide counter -1), limits the whole screen,
// press counts cleared. Returns true (a pointer is always present).
bool PointerReset();
void PointerShow();    // one show undoes one hide; the cursor is visible at counter 0
void PointerHide();    // hides the cursor; hides nest
bool PointerVisible(); // true when the hide counter is 0
// Current buttons and position (clamped to the limits). Throws WindowClosed (see above).
void PointerState(int& buttons, int& x, int& y);
// Press information for one button (0 left, 1 right, 2 middle): state = all buttons now,
// count = its presses since the last such query for it, (x, y) = where it was last pressed.
// Throws WindowClosed.
void PointerPressInfo(int button, int& state, int& count, int& x, int& y);
void PointerMoveTo(int x, int y);       // moves the cursor (clamped to the limits)
void PointerXRange(int xMin, int xMax); // horizontal limits (swapped when reversed)
void PointerYRange(int yMin, int yMax); // vertical limits (swapped when reversed)

// ===========================================================================================
// Keyboard (backend-independent queue of code-page-437 bytes, fed by the backend)
// ===========================================================================================
// Enter is 13, Backspace 8, Escape 27; keys that produce no character are not queued.

bool KeyWaiting();      // true when a key is waiting; throws WindowClosed
std::uint8_t ReadKey(); // takes the next key (waits for one when none); throws WindowClosed

// Keys that move rather than type: the arrows, Page Up, Page Down and Home. They have a queue
// of their own, so that no text field ever reads them; only the screens that turn something
// take them.
enum class NavigationKey { Up, Down, Left, Right, PageUp, PageDown, Home };
bool NavigationKeyWaiting();       // true when one is waiting; throws WindowClosed
NavigationKey ReadNavigationKey(); // takes the next (waits for one); throws WindowClosed

// ===========================================================================================
// Clock and speaker (backend)
// ===========================================================================================

// Waits the given milliseconds (keeping the window alive; virtual time in the headless
// backend, where pauses cost no real time).
void Delay(int milliseconds);
// Milliseconds since the display was opened (virtual in the headless backend).
std::uint64_t Milliseconds();
// Sounds a square-wave tone and returns after its duration; no sound device: silent wait.
void PlayTone(int frequencyHz, int milliseconds);

} // namespace lambro
