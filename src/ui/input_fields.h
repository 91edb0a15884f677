// Input fields: the one-line editor through which every number, file name and text is
// typed, shown in a fixed field in the middle of the screen, and the in-place editor of the
// text viewer. The field saves what it covers in region slot 3 and puts it back on closing.
#pragma once

#include <string>

namespace lambro {

// Characters a field accepts (after upper-casing).
extern const std::string
    TextInputSet; // 0-9, A-Z, ": .,;_/\%$", section sign 21, "&#*~^+-!?=(){}[]"
extern const std::string RealInputSet;    // "+-.0123456789"
extern const std::string IntegerInputSet; // "+-0123456789"

// Characters the field has room for after a prompt of the given length (46 - length, never
// below 0).
int FieldCapacity(int promptLength);

// The line editor: reads keys (upper-cased) into text until Enter or the right button,
// redrawing the typed text after each key; characters outside the set or beyond the
// field's capacity are ignored, Backspace removes the last one. Returns the text cut to
// maxLength, after a pause of one second.
void EditLine(const std::string& prompt, const std::string& acceptedSet, std::string& text,
              int maxLength);

// Text field: result is the typed text, or def when nothing was typed; cut to maxLength.
void AskText(const std::string& prompt, const std::string& def, std::string& result, int maxLength);
// Real-number field: def when nothing was typed, else the typed number; not a number: 0.
void AskReal(const std::string& prompt, float def, float& result);
// Integer field: def when nothing was typed, else the typed number; not a number, or
// outside -32768..32767: 0.
void AskInteger(const std::string& prompt, int def, int& result);

// Value of a typed real ("12.5", "-.5", "3."): 0 when it is not a number.
float TypedReal(const std::string& text);
// Value of a typed integer ("-12", "+7"): 0 when it is not a number or outside 16 bits.
int TypedInteger(const std::string& text);

// Edits one line where it stands on the screen, starting from initial (characters 32-175,
// at most 72, no upper-casing); ends with Enter or any button. The right button cancels
// (result = initial); an emptied line also gives initial. Cut to maxLength.
void EditInPlace(const std::string& initial, std::string& result, int maxLength, int x, int y,
                 int colour);

} // namespace lambro
