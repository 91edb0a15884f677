// The mouse operations over the platform's pointer, and the click helpers.
#include "ui/mouse.h"
#include "platform/platform.h"

#include <vector>

namespace lambro {

// Set only by MouseInit. Every wrapper checks it, so without a driver they do nothing and queries
// leave zeros.
bool MouseInstalled = false;
unsigned char VideoModeByte = 0x12; // VGA 640 x 480, 16 colours

namespace {

// MouseRunExitActions carries these out from the last queued to the first.
enum class ExitAction { HideCursor, RestoreVideoMode };

struct MouseDriver {
    std::vector<ExitAction> exitActions; // in order of installation
    // Keeps RestoreVideoMode from being queued twice when MouseHerculesFix is called again.
    bool herculesExitInstalled = false;
    unsigned char savedVideoMode = 0;
};

MouseDriver driver;

} // namespace

bool MouseInit() {
    MouseInstalled = PointerReset();
    if (MouseInstalled) driver.exitActions.push_back(ExitAction::HideCursor);
    return MouseInstalled;
}

void MouseShow() {
    if (MouseInstalled) PointerShow();
}

void MouseHide() {
    if (MouseInstalled) PointerHide();
}

void MouseState(int& buttons, int& x, int& y) {
    buttons = x = y = 0;
    if (MouseInstalled) PointerState(buttons, x, y);
}

void MouseMoveTo(int x, int y) {
    if (MouseInstalled) PointerMoveTo(x, y);
}

void MousePressInfo(int& button, int& count, int& x, int& y) {
    // The caller's button is an input naming the button asked about, so it is read before the
    // outputs are zeroed.
    const int asked = button;
    button = count = x = y = 0;
    if (MouseInstalled) PointerPressInfo(asked, button, count, x, y);
}

void MouseXRange(int xMin, int xMax) {
    if (MouseInstalled) PointerXRange(xMin, xMax);
}

void MouseYRange(int yMin, int yMax) {
    if (MouseInstalled) PointerYRange(yMin, yMax);
}

void MouseHerculesFix(int adapter, int page) {
    if (adapter != HerculesAdapter) return;
    driver.savedVideoMode = VideoModeByte;
    // Page 0 gives 6, and any other page gives 5. The pointer is reset after the byte changes, so
    // the driver sees the new value.
    VideoModeByte = page == 0 ? 6 : 5;
    if (MouseInstalled) PointerReset();
    if (!driver.herculesExitInstalled) {
        driver.exitActions.push_back(ExitAction::RestoreVideoMode);
        driver.herculesExitInstalled = true;
    }
}

void MouseRunExitActions() {
    // In reverse order, a queued byte restore runs before the cursor is hidden. The list is then
    // cleared, so a second call does nothing.
    for (auto it = driver.exitActions.rbegin(); it != driver.exitActions.rend(); ++it) {
        if (*it == ExitAction::RestoreVideoMode)
            VideoModeByte = driver.savedVideoMode;
        else
            MouseHide();
    }
    driver.exitActions.clear();
}

void ResetMouse() {
    driver = MouseDriver{};
    MouseInstalled = false;
    VideoModeByte = 0x12;
}

void WaitClick(int& x, int& y, int& buttons) {
    int state = 0, count = 0, px = 0, py = 0;
    do {
        state = 0;
        MousePressInfo(state, count, px, py);
    } while (state == 0);
    // The position returned is read after this pause, not at the press; the buttons returned are
    // those seen at the press.
    Delay(500);
    int now = 0;
    MouseState(now, x, y);
    buttons = state;
}

void MouseFullRange() {
    MouseXRange(0, MaxX());
    MouseYRange(0, MaxY());
}

void MouseLimit(int xMin, int xMax, int yMin, int yMax) {
    MouseXRange(xMin, xMax);
    MouseYRange(yMin, yMax);
}

// The same strict test as Inside in hit_areas.h.
bool PointInRect(int x, int y, int x1, int y1, int x2, int y2) {
    return x1 < x && x < x2 && y1 < y && y < y2;
}

} // namespace lambro
