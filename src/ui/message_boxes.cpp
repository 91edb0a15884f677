// The error box and the status box.
#include "ui/message_boxes.h"
#include "platform/platform.h"
#include "ui/toolkit.h"

namespace lambro {

namespace {

// The saved rectangle is five pixels larger on each side than the 400 x 40 box drawn at (120,
// 300).
constexpr int BoxSaveX1 = 115, BoxSaveY1 = 295, BoxSaveX2 = 525, BoxSaveY2 = 345;
constexpr int ErrorSlot = 4, StatusSlot = 3;

void DrawMessageBox(const std::string& message) {
    RaisedBox(120, 300, 400, 40, 8, 7, 8, 0, "");
    CentredShadowText(120, 520, 315, 11, message);
}

} // namespace

void ShowError(const std::string& message) {
    SaveRegion(BoxSaveX1, BoxSaveY1, BoxSaveX2, BoxSaveY2, ErrorSlot);
    DrawMessageBox(message);
    PauseSecond();
    // Busy-waits. A pressed key is only detected, not read, so it reaches the next reader.
    for (;;) {
        int state = 0, count = 0, x = 0, y = 0;
        MousePressInfo(state, count, x, y);
        if (state != 0 || KeyWaiting()) break;
    }
    RestoreRegion(BoxSaveX1, BoxSaveY1, ErrorSlot);
    PauseSecond();
}

// Returns with the box drawn and its background held in slot 3. HideStatus must come before
// anything else saves into slot 3, or the wrong background comes back.
void ShowStatus(const std::string& message) {
    SaveRegion(BoxSaveX1, BoxSaveY1, BoxSaveX2, BoxSaveY2, StatusSlot);
    DrawMessageBox(message);
}

void HideStatus() { RestoreRegion(BoxSaveX1, BoxSaveY1, StatusSlot); }

void FlashStatus(const std::string& message) { FlashStatusFor(message, 500); }

void FlashStatusFor(const std::string& message, int milliseconds) {
    ShowStatus(message);
    Delay(milliseconds);
    HideStatus();
}

void ShowDone() { FlashStatusFor("Done !", 1000); }

} // namespace lambro
