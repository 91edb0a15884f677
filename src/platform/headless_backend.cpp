// The headless backend: scripted input, a virtual clock, counted tones, PNG screenshots.
#include "platform/canvas_png.h"
#include "platform/headless.h"
#include "platform/input_events.h"
#include "platform/platform.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <unistd.h>

namespace lambro {

namespace {

// After a click the pointer rests where it clicked for this long before the next scripted
// step, as a user's does: a screen reads the position half a second after the press.
constexpr std::uint64_t ClickRestMs = 600;

enum class StepKind { Move, Press, Release, Click, Key, Navigation, Wait, Close };

struct Step {
    StepKind kind;
    int a = 0, b = 0, c = 0; // x, y, buttons; key code; milliseconds
};

struct HeadlessState {
    std::deque<Step> script;
    std::uint64_t clock = 0;
    std::uint64_t idleSince = 0; // virtual time when the program started waiting in vain
    bool idle = false;
    std::uint64_t idleLimit = 600000; // 10 virtual minutes
    bool waitStarted = false;         // the Wait step at the head has set its end time
    std::uint64_t waitUntil = 0;
    std::uint64_t restUntil = 0; // after a click the next step waits until then
    int beeps = 0, lastFrequency = 0, lastDuration = 0;
    int frames = 0;
    int exhaustedShots = 0;
};

HeadlessState hs;

void FeedButtons(int buttons, bool down) {
    for (int b = 0; b < 3; ++b)
        if (buttons & (1 << b)) FeedButton(b, down);
}

void Deliver(const Step& s) {
    switch (s.kind) {
    case StepKind::Move: FeedPointerMotion(s.a, s.b); break;
    case StepKind::Press: FeedButtons(s.c, true); break;
    case StepKind::Release: FeedButtons(s.c, false); break;
    case StepKind::Click:
        FeedPointerMotion(s.a, s.b);
        FeedButtons(s.c, true);
        FeedButtons(s.c, false);
        break;
    case StepKind::Key: FeedKey(static_cast<std::uint8_t>(s.a)); break;
    case StepKind::Navigation: FeedNavigationKey(static_cast<NavigationKey>(s.a)); break;
    case StepKind::Close: FeedWindowClose(); break;
    case StepKind::Wait: break;
    }
}

std::string DescribeStall() {
    if (hs.script.empty()) return "the program waits for input but the script is used up";
    if (!KeyQueueEmpty())
        return "the program waits for input but does not read the key that is waiting (" +
               std::to_string(hs.script.size()) + " scripted steps left)";
    return "the program waits for input but does not take the press that is waiting (" +
           std::to_string(hs.script.size()) + " scripted steps left)";
}

[[noreturn]] void ThrowExhausted() {
    std::string message = DescribeStall();
    try {
        const std::string shot = SaveScreenshot("stalled-" + std::to_string(getpid()) + "-" +
                                                std::to_string(++hs.exhaustedShots) + ".png");
        message += "; the screen is saved as " + shot;
    } catch (const std::exception& e) {
        message += std::string("; the screen could not be saved: ") + e.what();
    }
    hs.idle = false;
    throw InputExhausted(message);
}

void Idle() {
    if (!hs.idle) {
        hs.idle = true;
        hs.idleSince = hs.clock;
    }
    ++hs.clock;
    if (hs.clock - hs.idleSince > hs.idleLimit) ThrowExhausted();
}

void Queue(Step s) { hs.script.push_back(s); }

} // namespace

// ---- Backend functions of platform.h -------------------------------------------------------

void OpenDisplay(const std::string&) { ClearScreen(); }
void CloseDisplay() {}
void WaitForFrame() {
    hs.clock += 17;
    ++hs.frames;
}
void ScreenChanged() {}

void Delay(int milliseconds) {
    if (milliseconds > 0) hs.clock += static_cast<std::uint64_t>(milliseconds);
}

std::uint64_t Milliseconds() { return hs.clock; }

void PlayTone(int frequencyHz, int milliseconds) {
    ++hs.beeps;
    hs.lastFrequency = frequencyHz;
    hs.lastDuration = milliseconds;
    Delay(milliseconds);
}

void PumpInput() {
    while (!hs.script.empty()) {
        Step& s = hs.script.front();
        if (s.kind == StepKind::Wait) {
            if (!hs.waitStarted) {
                hs.waitStarted = true;
                hs.waitUntil = hs.clock + static_cast<std::uint64_t>(s.a);
            }
            if (hs.clock < hs.waitUntil) {
                ++hs.clock; // time passes while the program polls
                hs.idle = false;
                return;
            }
            hs.waitStarted = false;
            hs.script.pop_front();
            continue;
        }
        if (!KeyQueueEmpty() || PressAwaitingReport()) break;
        if (hs.clock < hs.restUntil) {
            ++hs.clock; // the pointer rests after the last click
            hs.idle = false;
            return;
        }
        const Step step = s;
        hs.script.pop_front();
        Deliver(step);
        if (step.kind == StepKind::Click) hs.restUntil = hs.clock + ClickRestMs;
        hs.idle = false;
        return;
    }
    Idle();
}

void WarpSystemPointer(int, int) {}

// ---- Headless scripting --------------------------------------------------------------------

void HeadlessReset() {
    const std::uint64_t limit = hs.idleLimit;
    hs = HeadlessState{};
    hs.idleLimit = limit;
    ResetInputState();
    ResetPalette();
    ClearScreen();
    Canvas& c = Screen();
    c.colour = 15;
    c.fillColour = 15;
    c.thickness = 1;
    c.textDirection = TextDirection::Horizontal;
}

void QueueMove(int x, int y) { Queue({StepKind::Move, x, y, 0}); }
void QueuePress(int buttons) { Queue({StepKind::Press, 0, 0, buttons}); }
void QueueRelease(int buttons) { Queue({StepKind::Release, 0, 0, buttons}); }
void QueueClick(int x, int y, int buttons) { Queue({StepKind::Click, x, y, buttons}); }
void QueueKey(std::uint8_t code) { Queue({StepKind::Key, code, 0, 0}); }
void QueueNavigationKey(NavigationKey key) {
    Queue({StepKind::Navigation, static_cast<int>(key), 0, 0});
}
void QueueText(const std::string& text) {
    for (unsigned char ch : text) QueueKey(ch);
}
void QueueWait(int milliseconds) { Queue({StepKind::Wait, milliseconds, 0, 0}); }
void QueueWindowClose() { Queue({StepKind::Close, 0, 0, 0}); }
int PendingInputs() { return static_cast<int>(hs.script.size()); }
void SetIdleLimit(std::uint64_t milliseconds) { hs.idleLimit = milliseconds; }

std::uint64_t VirtualTime() { return hs.clock; }
int BeepCount() { return hs.beeps; }
int LastToneFrequency() { return hs.lastFrequency; }
int LastToneDuration() { return hs.lastDuration; }
int FramesShown() { return hs.frames; }

std::string SaveScreenshot(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path target(path);
    if (target.is_relative()) {
        const char* dir = std::getenv("LAMBRO_SCREENSHOT_DIR");
        const fs::path base =
            dir && *dir ? fs::path(dir) : fs::temp_directory_path() / "lambro-screens";
        std::error_code ec;
        fs::create_directories(base, ec);
        target = base / target;
    }
    if (!WriteCanvasPng(Screen(), target.string()))
        throw std::runtime_error("cannot write " + target.string());
    return target.string();
}

} // namespace lambro
