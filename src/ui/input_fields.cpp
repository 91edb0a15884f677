// The line editor, the text, real and integer fields, and the in-place editor.
#include "ui/input_fields.h"
#include "platform/platform.h"
#include "ui/toolkit.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace lambro {

// The section sign, byte 21, is added as a separate char between the two literals. EditLine looks
// up each upper-cased key in this set, so lower-case letters get in as capitals, and Enter,
// Backspace and the zero prefix byte of extended keys are never appended.
const std::string TextInputSet =
    std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ: .,;_/\\%$") + '\x15' + "&#*~^+-!?=(){}[]";
const std::string RealInputSet = "+-.0123456789";
const std::string IntegerInputSet = "+-0123456789";

namespace {

// Enter ends both editors; Backspace is in no accepted set, so it only removes.
constexpr std::uint8_t KeyEnter = 13;
constexpr std::uint8_t KeyBackspace = 8;
// Upper bound on the length EditInPlace builds, applied before the cut to maxLength.
constexpr int InPlaceLimit = 72;

// Field geometry (viewport coordinates).
constexpr int FieldSaveX1 = 115, FieldSaveY1 = 215, FieldSaveX2 = 525, FieldSaveY2 = 265;
constexpr int PromptX = 130, TextY = 237;

// Asks about the left button (0), whose press information reports the state of all buttons; bit 1
// set means the right button is held.
int ButtonsNow() {
    int state = 0, count = 0, x = 0, y = 0;
    MousePressInfo(state, count, x, y);
    return state;
}

// A negative maxLength gives an empty string instead of an enormous substr count.
std::string Cut(const std::string& s, int maxLength) {
    return s.substr(0, static_cast<std::size_t>(std::max(maxLength, 0)));
}

// Skips leading blanks and an optional sign; the rest must be digits (and, for reals, at
// most one point), with at least one digit.
bool NumberForm(const std::string& text, bool real) {
    // Examples: " -12" and "3." pass, "." and "+" fail for want of a digit, and "1.2.3" and "12 "
    // fail on the second point or the trailing blank.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    int digits = 0, points = 0;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch >= '0' && ch <= '9')
            ++digits;
        else if (real && ch == '.' && points == 0)
            ++points;
        else
            return false;
    }
    return digits > 0;
}

// Opens a field: background saved, the box and the prompt drawn, a pause.
void OpenField(const std::string& prompt) {
    // The cursor stays hidden until CloseField, which must follow every OpenField because it
    // restores slot 3.
    MouseHide();
    SaveRegion(FieldSaveX1, FieldSaveY1, FieldSaveX2, FieldSaveY2, 3);
    InputBox(120, 220, 400, 40, 13);
    ShadowText(PromptX, TextY, 13, prompt);
    PauseSecond();
}

void CloseField() {
    RestoreRegion(FieldSaveX1, FieldSaveY1, 3);
    MouseShow();
}

// Runs the editor of a field with the given set; empty when nothing was typed.
std::string TypeIntoField(const std::string& prompt, const std::string& set) {
    std::string text;
    // Passes 255 as the cut, because each Ask function applies its own limit or parses the text
    // itself.
    EditLine(prompt, set, text, 255);
    return text;
}

} // namespace

int FieldCapacity(int promptLength) {
    // The room from the text start (146 + 8p) to about x 515, counted in 8-pixel characters. A
    // 10-character prompt gives 36.125, which rounds to 36; prompts of 46 or more characters leave
    // 0.
    return std::max(0, RoundHalfEven((369.0 - 8.0 * promptLength) / 8.0));
}

void EditLine(const std::string& prompt, const std::string& acceptedSet, std::string& text,
              int maxLength) {
    const int p = static_cast<int>(prompt.size());
    const int capacity = FieldCapacity(p);
    const int textX = 146 + 8 * p;
    // Whatever text held on entry is discarded, so the editor always starts empty.
    text.clear();
    SetFillColour(8);
    int buttons = 0;
    std::uint8_t key = ' ';
    do {
        SetColour(11);
        key = ' ';
        buttons = ButtonsNow();
        if (KeyWaiting()) {
            key = ReadKey();
            if (key >= 'a' && key <= 'z') key = static_cast<std::uint8_t>(key - 'a' + 'A');
            // The capacity test keeps the drawn text inside the box; maxLength is applied only
            // after the loop ends.
            if (key != 0 && acceptedSet.find(static_cast<char>(key)) != std::string::npos &&
                static_cast<int>(text.size()) < capacity)
                text += static_cast<char>(key);
            if (key == KeyBackspace && !text.empty()) text.pop_back();
            SetFillColour(8);
            // Clearing from textX to the box's right side before redrawing erases the character
            // that a Backspace removed.
            Bar(textX, 224, 516, 256);
            SetColour(11);
            OutTextXY(textX, TextY, text);
        }
    } while (buttons != 2 && key != KeyEnter);
    text = Cut(text, maxLength);
    PauseSecond();
}

void AskText(const std::string& prompt, const std::string& def, std::string& result,
             int maxLength) {
    OpenField(prompt);
    const std::string typed = TypeIntoField(prompt, TextInputSet);
    // The cut applies to def as well, so a long default is also shortened.
    result = Cut(typed.empty() ? def : typed, maxLength);
    CloseField();
}

void AskReal(const std::string& prompt, float def, float& result) {
    OpenField(prompt);
    const std::string typed = TypeIntoField(prompt, RealInputSet);
    // Empty input gives def, but text that fails NumberForm gives 0, not def.
    result = typed.empty() ? def : TypedReal(typed);
    CloseField();
}

void AskInteger(const std::string& prompt, int def, int& result) {
    OpenField(prompt);
    const std::string typed = TypeIntoField(prompt, IntegerInputSet);
    result = typed.empty() ? def : TypedInteger(typed);
    CloseField();
}

float TypedReal(const std::string& text) {
    if (!NumberForm(text, true)) return 0.0f;
    return std::strtof(text.c_str(), nullptr);
}

int TypedInteger(const std::string& text) {
    if (!NumberForm(text, false)) return 0;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    // ERANGE catches digit strings beyond long long, and the bounds keep the value within 16 bits,
    // so "40000" gives 0.
    if (errno == ERANGE || value < -32768 || value > 32767) return 0;
    return static_cast<int>(value);
}

void EditInPlace(const std::string& initial, std::string& result, int maxLength, int x, int y,
                 int colour) {
    // Unlike EditLine, editing starts from the given text and keys are kept as typed, without
    // upper-casing.
    std::string text = initial;
    SetFillColour(0);
    PauseSecond();
    int buttons = 0;
    std::uint8_t key = ' ';
    do {
        SetColour(colour);
        key = ' ';
        buttons = ButtonsNow();
        if (KeyWaiting()) {
            key = ReadKey();
            if (key >= 32 && key <= 175 && static_cast<int>(text.size()) < InPlaceLimit)
                text += static_cast<char>(key);
            if (key == KeyBackspace && !text.empty()) text.pop_back();
            SetFillColour(0);
            // Clears one 8-pixel row from just after the last character to x 605, so a removed
            // character disappears.
            Bar(x + 8 * static_cast<int>(text.size()), y, 605, y + 8);
            SetColour(colour);
            OutTextXY(x, y, text);
        }
    } while (buttons == 0 && key != KeyEnter);
    // The right button alone (2) cancels. The left button, both buttons, or Enter keep the edited
    // text unless it was emptied.
    if (buttons == 2)
        result = initial;
    else
        result = text.empty() ? initial : text;
    result = Cut(result, maxLength);
}

} // namespace lambro
