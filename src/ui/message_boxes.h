// Message boxes: the error box that waits for the user, and the status box that shows that
// a computation or a file write is under way. Both are the same dark-grey box below the
// middle of the screen; the error box saves what it covers in region slot 4, the status box
// in slot 3, so an error box may appear over a status box and gives it back on closing.
#pragma once

#include <string>

namespace lambro {

// Shows the message and waits for a click or a key (the key is left for whoever reads
// keys next), with a pause of one second after it appears and after it closes.
void ShowError(const std::string& message);
// Shows the message and returns at once; HideStatus removes it.
void ShowStatus(const std::string& message);
void HideStatus();
void FlashStatus(const std::string& message);                      // status for 500 ms
void FlashStatusFor(const std::string& message, int milliseconds); // status for a time
void ShowDone();                                                   // "Done !" for 1000 ms

} // namespace lambro
