// The mouse as the program uses it: the driver operations (show, hide, state, press
// information, move, limits), the wait for a click, and the hit test of a click.
#pragma once

namespace lambro {

// True once MouseInit found a pointer; when false every operation below does nothing and
// every query returns zeros.
extern bool MouseInstalled;

// Adapter code of the Hercules monochrome card, the one adapter MouseHerculesFix acts on.
constexpr int HerculesAdapter = 7;

bool MouseInit(); // detects and resets the driver once at start-up; sets MouseInstalled
void MouseShow(); // shows the cursor (one show undoes one hide)
void MouseHide(); // hides the cursor (hides nest)

// Keeps the cursor hidden for the life of one drawing operation: hides on construction,
// shows on destruction, so an operation made of others keeps it hidden until its own end.
struct CursorHidden {
    CursorHidden() { MouseHide(); }
    ~CursorHidden() { MouseShow(); }
    CursorHidden(const CursorHidden&) = delete;
    CursorHidden& operator=(const CursorHidden&) = delete;
};
void MouseState(int& buttons, int& x,
                int& y);        // buttons (bit 0 left, 1 right, 2 middle), absolute position
void MouseMoveTo(int x, int y); // moves the cursor
// in: button asked about (0 left, 1 right); out: button = state of all buttons, count =
// presses of the asked button since the last such query, (x, y) = position of its last press.
void MousePressInfo(int& button, int& count, int& x, int& y);
void MouseXRange(int xMin, int xMax); // horizontal limits of the cursor
void MouseYRange(int yMin, int yMax); // vertical limits of the cursor
// For the Hercules adapter (7) only: tells the driver which graphics page is shown
// (page 0 or 1) and arranges for the video-mode byte to be put back at program end.
void MouseHerculesFix(int adapter, int page);
// The driver's actions at program end, in reverse order of installation (Hercules byte
// back, then cursor hidden). Called once by the program's exit.
void MouseRunExitActions();
// The video-mode byte the driver consults on a Hercules card (the BIOS data byte 0040h:0049h).
extern unsigned char VideoModeByte;
// Forgets detection, exit actions and the video-mode byte (tests).
void ResetMouse();

// Waits for any button: polls the left button's press information (which reports all
// buttons) until one is held, waits 500 ms, then reads the position. Returns the position
// after the pause and the buttons seen at the press (1 left, 2 right, 3 both).
void WaitClick(int& x, int& y, int& buttons);
void MouseFullRange();                                   // cursor limited to the whole screen
void MouseLimit(int xMin, int xMax, int yMin, int yMax); // cursor limited to a rectangle
// True when x1 < x < x2 and y1 < y < y2 (borders excluded).
bool PointInRect(int x, int y, int x1, int y1, int x2, int y2);

} // namespace lambro
