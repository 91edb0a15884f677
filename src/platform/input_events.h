// What a backend tells the platform's input state (pointer and keyboard), and what the input
// state asks of the backend. Used only by the backends and the input state itself.
#pragma once

#include "platform/platform.h"

#include <cstdint>

namespace lambro {

// ---- Fed by the backend -------------------------------------------------------------------
void FeedPointerMotion(int x, int y);      // pointer now at this screen position (unclamped)
void FeedButton(int button, bool down);    // button 0 left, 1 right, 2 middle went down / up
void FeedNavigationKey(NavigationKey key); // an arrow, Page Up / Down or Home was pressed
void FeedKey(std::uint8_t code);           // a key with this code-page-437 byte was typed
void FeedWindowClose();                    // the user closed the window
void ResetInputState();                    // back to the state before any input (tests)
bool PressAwaitingReport();                // a press was fed that no query has reported yet
bool KeyQueueEmpty();                      // no key waiting (does not poll the backend)

// ---- Defined by each backend --------------------------------------------------------------
// Fetches pending input and feeds it; called at the start of every pointer or keyboard query.
void PumpInput();
// Moves the system cursor to a screen position (after a move or a change of the limits).
void WarpSystemPointer(int x, int y);

} // namespace lambro
