// The headless backend: no window; input comes from a script that a test queues up front,
// time is virtual (Delay and the program's pauses cost no real time), tones are counted, and
// the screen canvas can be written as PNG.
//
// How a test drives a screen:
//
//     HeadlessReset();                  // fresh canvas, palette, input state, clock, script
//     ResetMouse(); MouseInit();        // the mouse driver (ui/mouse.h): without it every
//                                       // query reads zero and no click ever arrives
//                                       // (tests/support/screen_fixture.h does all three)
//     QueueClick(200, 300);             // left click at absolute screen (200, 300)
//     QueueText("12.5");                // four keys, then ...
//     QueueKey(13);                     // ... Enter
//     QueueClick(10, 10, 2);            // a right click
//     RunTheScreen();                   // the screen function under test
//     EXPECT_EQ(PendingInputs(), 0);    // everything queued was used
//     SaveScreenshot("title.png");      // look at it
//
// Each step is delivered when the program next asks for input (a pointer or keyboard query),
// one step per query, in order; a step waits while a key is still unread or a press has not
// yet been reported, so keys and clicks keep their order. A click is a press and release
// delivered together: the next query reports the button held once, as after a quick tap.
// After a click the pointer rests where it clicked: the next step comes no sooner than
// 600 ms of virtual time later, so WaitClick, which reads the position half a second after
// the press, sees the click's own position, and clicks queued one after the other each
// reach their own WaitClick.
//
// A program that keeps asking for input when the script is used up (or cannot go on because
// the next step waits behind an unread key) would hang; instead, after the idle limit of
// virtual time (each idle query costs 1 ms), the query saves the screen as PNG and throws
// InputExhausted, whose message names the PNG. Tests fail with that message instead of
// hanging.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace lambro {

// Thrown by a pointer or keyboard query when the program waits for input that the script
// does not hold.
struct InputExhausted : std::runtime_error {
    explicit InputExhausted(const std::string& message) : std::runtime_error(message) {}
};

// Fresh start: clears the script, the input state (hide counter -1, limits the whole
// screen), the screen canvas (viewport whole screen, colours 15, thickness 1), the palette,
// the virtual clock (0 ms), the tone log and the frame count.
void HeadlessReset();

// ---- Script steps (queued now, delivered one per input query) ------------------------------
void QueueMove(int x, int y);   // pointer to absolute (x, y)
void QueuePress(int buttons);   // buttons (bit set: 1 left, 2 right, 4 middle) go down
void QueueRelease(int buttons); // buttons go up
void QueueClick(int x, int y, int buttons = 1); // move, press and release in one step
void QueueKey(std::uint8_t code);           // one key (code-page-437 byte: 13 Enter, 8 Backspace)
void QueueText(const std::string& text);    // one key step per byte of text
void QueueNavigationKey(NavigationKey key); // an arrow, Page Up / Down or Home
void QueueWait(int milliseconds);           // nothing more is delivered for this virtual time
void QueueWindowClose();                    // the user closes the window
int PendingInputs();                        // steps not yet delivered

// Idle virtual time after which a query with nothing deliverable throws InputExhausted
// (default 10 minutes).
void SetIdleLimit(std::uint64_t milliseconds);

// ---- Observations --------------------------------------------------------------------------
std::uint64_t VirtualTime(); // the virtual clock in ms (same as Milliseconds())
int BeepCount();             // tones played since the reset
int LastToneFrequency();     // frequency (Hz) of the last tone, 0 when none
int LastToneDuration();      // duration (ms) of the last tone, 0 when none
int FramesShown();           // frames waited for with WaitForFrame since the reset

// Writes the screen canvas as PNG with the current palette to a host path; relative paths
// go into the screenshot directory (env LAMBRO_SCREENSHOT_DIR, else <tmp>/lambro-screens).
// Returns the full path written; throws std::runtime_error when it cannot be written.
std::string SaveScreenshot(const std::string& path);

} // namespace lambro
