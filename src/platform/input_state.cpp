// The pointer and keyboard as the program sees them: the mouse driver's state (buttons,
// position within limits, press counts, hide counter) and the keyboard queue, fed by the
// backend's events.
#include "platform/input_events.h"
#include "platform/platform.h"

#include <algorithm>
#include <array>
#include <deque>

namespace lambro {

namespace {

constexpr std::size_t KeyQueueLimit = 256;

struct PressRecord {
    int count = 0;
    int x = 0, y = 0;
};

struct InputState {
    int rawX = ScreenWidth / 2, rawY = ScreenHeight / 2; // where the pointer really is
    int xMin = 0, xMax = ScreenWidth - 1, yMin = 0, yMax = ScreenHeight - 1;
    int held = 0;       // buttons down now
    int unreported = 0; // buttons pressed since the last query (reported once as held)
    std::array<PressRecord, 3> presses{};
    int hideCounter = -1;
    std::deque<std::uint8_t> keys;
    std::deque<NavigationKey> moves; // navigation keys
    bool windowClosed = false;
};

InputState state;

int ClampedX() { return std::clamp(state.rawX, state.xMin, state.xMax); }
int ClampedY() { return std::clamp(state.rawY, state.yMin, state.yMax); }

// Keeps the system cursor inside the limits after they or the position changed.
void KeepInsideLimits() {
    const int x = ClampedX(), y = ClampedY();
    if (x != state.rawX || y != state.rawY) {
        state.rawX = x;
        state.rawY = y;
        WarpSystemPointer(x, y);
    }
}

void Poll() {
    PumpInput();
    if (state.windowClosed) throw WindowClosed();
}

int ReportButtons() {
    const int buttons = state.held | state.unreported;
    state.unreported = 0;
    return buttons;
}

} // namespace

void FeedPointerMotion(int x, int y) {
    state.rawX = x;
    state.rawY = y;
    KeepInsideLimits();
}

void FeedButton(int button, bool down) {
    if (button < 0 || button > 2) return;
    const int bit = 1 << button;
    if (down) {
        if (!(state.held & bit)) {
            auto& p = state.presses[static_cast<std::size_t>(button)];
            ++p.count;
            p.x = ClampedX();
            p.y = ClampedY();
            state.unreported |= bit;
        }
        state.held |= bit;
    } else {
        state.held &= ~bit;
    }
}

void FeedKey(std::uint8_t code) {
    if (state.keys.size() < KeyQueueLimit) state.keys.push_back(code);
}

void FeedNavigationKey(NavigationKey key) {
    if (state.moves.size() < KeyQueueLimit) state.moves.push_back(key);
}

void FeedWindowClose() { state.windowClosed = true; }

void ResetInputState() { state = InputState{}; }

bool PressAwaitingReport() { return state.unreported != 0; }

bool KeyQueueEmpty() { return state.keys.empty() && state.moves.empty(); }

bool WindowCloseRequested() { return state.windowClosed; }

bool PointerReset() {
    state.hideCounter = -1;
    state.xMin = 0;
    state.xMax = ScreenWidth - 1;
    state.yMin = 0;
    state.yMax = ScreenHeight - 1;
    state.presses = {};
    state.unreported = 0;
    return true;
}

void PointerShow() {
    if (state.hideCounter < 0) ++state.hideCounter;
    ScreenChanged();
}

void PointerHide() {
    --state.hideCounter;
    ScreenChanged();
}

bool PointerVisible() { return state.hideCounter == 0; }

void PointerState(int& buttons, int& x, int& y) {
    Poll();
    buttons = ReportButtons();
    x = ClampedX();
    y = ClampedY();
}

void PointerPressInfo(int button, int& stateOut, int& count, int& x, int& y) {
    Poll();
    stateOut = ReportButtons();
    count = 0;
    x = 0;
    y = 0;
    if (button < 0 || button > 2) return;
    auto& p = state.presses[static_cast<std::size_t>(button)];
    count = p.count;
    x = p.x;
    y = p.y;
    p.count = 0;
}

void PointerMoveTo(int x, int y) {
    state.rawX = std::clamp(x, state.xMin, state.xMax);
    state.rawY = std::clamp(y, state.yMin, state.yMax);
    WarpSystemPointer(state.rawX, state.rawY);
}

void PointerXRange(int xMin, int xMax) {
    if (xMin > xMax) std::swap(xMin, xMax);
    state.xMin = xMin;
    state.xMax = xMax;
    KeepInsideLimits();
}

void PointerYRange(int yMin, int yMax) {
    if (yMin > yMax) std::swap(yMin, yMax);
    state.yMin = yMin;
    state.yMax = yMax;
    KeepInsideLimits();
}

bool KeyWaiting() {
    Poll();
    return !state.keys.empty();
}

std::uint8_t ReadKey() {
    while (!KeyWaiting()) Delay(1);
    const std::uint8_t code = state.keys.front();
    state.keys.pop_front();
    return code;
}

bool NavigationKeyWaiting() {
    Poll();
    return !state.moves.empty();
}

NavigationKey ReadNavigationKey() {
    while (!NavigationKeyWaiting()) Delay(1);
    const NavigationKey key = state.moves.front();
    state.moves.pop_front();
    return key;
}

} // namespace lambro
