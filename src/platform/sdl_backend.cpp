// The SDL backend: the real window.
//
// Display pipeline: the program draws palette indices onto the 640 x 480 screen canvas; when
// the canvas changed and at most ~60 times a second, the canvas is turned into 32-bit colour
// through the current palette, copied into a streaming texture and presented by the renderer,
// which scales the logical 640 x 480 picture by whole numbers into the (resizable) window,
// 1280 x 960 at first. Pointer positions arrive in logical coordinates.
//
// Input is fetched whenever the program asks the pointer or the keyboard; in a wait loop
// (queries following each other within a couple of milliseconds with nothing new) each query
// sleeps a millisecond, so waiting for a click costs next to no processor time.
#include "platform/cp437.h"
#include "platform/input_events.h"
#include "platform/platform.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace lambro {

namespace {

constexpr int WindowScale = 2;
constexpr Uint64 FrameMs = 16;    // at most ~60 presented frames a second
constexpr Uint64 TightPollMs = 2; // queries closer than this are a wait loop
constexpr int LongWaitAfter = 50; // empty queries in a row before a wait loop sleeps longer
constexpr int LongWaitMs = 8;     // sleep of a settled wait loop (woken early by input)

struct SdlDisplay {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Cursor* arrow = nullptr;
    std::vector<Uint32> argb =
        std::vector<Uint32>(static_cast<std::size_t>(ScreenWidth) * ScreenHeight);
    Uint64 opened = 0;
    Uint64 lastPresent = 0;
    Uint64 lastPoll = 0;
    int emptyPolls = 0; // queries in a row that found nothing new
    bool dirty = true;
    int cursorShown = -1;
};

SdlDisplay display;

void Present() {
    if (!display.renderer) return;
    Uint32 colours[16];
    for (int i = 0; i < 16; ++i) {
        std::uint8_t r, g, b;
        PaletteRgb(i, r, g, b);
        colours[i] = 0xFF000000u | (Uint32{r} << 16) | (Uint32{g} << 8) | Uint32{b};
    }
    const auto& pixels = Screen().pixels;
    for (std::size_t i = 0; i < pixels.size(); ++i) display.argb[i] = colours[pixels[i] & 15];
    SDL_UpdateTexture(display.texture, nullptr, display.argb.data(), ScreenWidth * 4);
    SDL_SetRenderDrawColor(display.renderer, 0, 0, 0, 255);
    SDL_RenderClear(display.renderer);
    SDL_RenderCopy(display.renderer, display.texture, nullptr, nullptr);
    SDL_RenderPresent(display.renderer);
    const int visible = PointerVisible() ? SDL_ENABLE : SDL_DISABLE;
    if (visible != display.cursorShown) {
        SDL_ShowCursor(visible);
        display.cursorShown = visible;
    }
    display.lastPresent = SDL_GetTicks64();
    display.dirty = false;
}

void PresentIfDue() {
    if (display.dirty && SDL_GetTicks64() - display.lastPresent >= FrameMs) Present();
}

// A logical position inside the picture, from an event's logical coordinates.
void FeedPosition(int x, int y) {
    FeedPointerMotion(std::clamp(x, 0, ScreenWidth - 1), std::clamp(y, 0, ScreenHeight - 1));
}

int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// Decodes UTF-8 text and queues each character the code page has.
void FeedText(const char* text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    while (*s) {
        char32_t ch = *s;
        int extra = 0;
        if (ch >= 0xF0) {
            ch &= 0x07;
            extra = 3;
        } else if (ch >= 0xE0) {
            ch &= 0x0F;
            extra = 2;
        } else if (ch >= 0xC0) {
            ch &= 0x1F;
            extra = 1;
        }
        ++s;
        for (; extra > 0 && (*s & 0xC0) == 0x80; --extra, ++s) ch = (ch << 6) | (*s & 0x3F);
        const int code = UnicodeToCp437(ch);
        if (code > 0) FeedKey(static_cast<std::uint8_t>(code));
    }
}

// Feeds one event to the input state (or marks the window for redrawing).
void HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: FeedWindowClose(); break;
    case SDL_MOUSEMOTION: FeedPosition(e.motion.x, e.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int b = ButtonIndex(e.button.button);
        if (b < 0) break;
        FeedPosition(e.button.x, e.button.y);
        FeedButton(b, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    }
    case SDL_TEXTINPUT: FeedText(e.text.text); break;
    case SDL_KEYDOWN:
        switch (e.key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: FeedKey(13); break;
        case SDLK_BACKSPACE: FeedKey(8); break;
        case SDLK_ESCAPE: FeedKey(27); break;
        case SDLK_UP: FeedNavigationKey(NavigationKey::Up); break;
        case SDLK_DOWN: FeedNavigationKey(NavigationKey::Down); break;
        case SDLK_LEFT: FeedNavigationKey(NavigationKey::Left); break;
        case SDLK_RIGHT: FeedNavigationKey(NavigationKey::Right); break;
        case SDLK_PAGEUP: FeedNavigationKey(NavigationKey::PageUp); break;
        case SDLK_PAGEDOWN: FeedNavigationKey(NavigationKey::PageDown); break;
        case SDLK_HOME: FeedNavigationKey(NavigationKey::Home); break;
        default: break; // keys without a character are ignored; characters come as text
        }
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            display.dirty = true;
        break;
    default: break;
    }
}

// Fetches and handles all pending events; returns how many there were.
int ServiceEvents() {
    if (!display.window) return 0;
    int handled = 0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        HandleEvent(e);
        ++handled;
    }
    PresentIfDue();
    return handled;
}

// SDL's video drivers that show nothing: left to itself, SDL falls back to them when no
// window system answers, and the program would run in a window nobody can see.
bool IsInvisibleDriver(const char* name) {
    return SDL_strcmp(name, "offscreen") == 0 || SDL_strcmp(name, "dummy") == 0 ||
           SDL_strcmp(name, "evdev") == 0;
}

// True when a Wayland display can be reached at all: its socket lies in XDG_RUNTIME_DIR unless
// WAYLAND_DISPLAY names it whole. Without either, trying the driver only makes libwayland
// print a line of its own.
bool WaylandReachable() {
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    const char* named = SDL_getenv("WAYLAND_DISPLAY");
    return (runtime && *runtime) || (named && *named == '/');
}

// Starts SDL's video on a driver that shows a window: the one SDL_VIDEODRIVER names when the
// user set it, otherwise the first of SDL's drivers that is not invisible and starts. Returns
// "" on success, otherwise each driver tried with SDL's message.
std::string StartVideo() {
    if (SDL_Init(SDL_INIT_EVENTS) != 0) return SDL_GetError();
    if (const char* chosen = SDL_getenv("SDL_VIDEODRIVER"); chosen && *chosen)
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 ? "" : SDL_GetError();
    std::string failure;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string name = SDL_GetVideoDriver(i);
        if (IsInvisibleDriver(name.c_str())) continue;
        if (name == "wayland" && !WaylandReachable()) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, name.c_str());
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return "";
        failure += (failure.empty() ? "" : "; ") + name + ": " + SDL_GetError();
    }
    return failure.empty() ? "no video driver" : failure;
}

} // namespace

void OpenDisplay(const std::string& title) {
    if (display.window) return;
    ClearScreen();
    if (const std::string failure = StartVideo(); !failure.empty()) {
        const char* x = SDL_getenv("DISPLAY");
        std::fprintf(stderr, "LAMBRO: cannot start the display (DISPLAY=%s): %s\n",
                     x && *x ? x : "not set", failure.c_str());
        std::exit(1);
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    display.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      ScreenWidth * WindowScale, ScreenHeight * WindowScale,
                                      SDL_WINDOW_RESIZABLE);
    if (display.window) display.renderer = SDL_CreateRenderer(display.window, -1, 0);
    if (display.renderer)
        display.texture = SDL_CreateTexture(display.renderer, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STREAMING, ScreenWidth, ScreenHeight);
    if (!display.texture) {
        std::fprintf(stderr, "LAMBRO: cannot open the window: %s\n", SDL_GetError());
        std::exit(1);
    }
    SDL_SetWindowMinimumSize(display.window, ScreenWidth, ScreenHeight);
    SDL_RenderSetLogicalSize(display.renderer, ScreenWidth, ScreenHeight);
    SDL_RenderSetIntegerScale(display.renderer, SDL_TRUE);
    display.arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    if (display.arrow) SDL_SetCursor(display.arrow);
    SDL_StartTextInput();
    display.opened = SDL_GetTicks64();
    Present();
}

void CloseDisplay() {
    if (!display.window) return;
    if (display.arrow) SDL_FreeCursor(display.arrow);
    SDL_DestroyTexture(display.texture);
    SDL_DestroyRenderer(display.renderer);
    SDL_DestroyWindow(display.window);
    SDL_Quit();
    display = SdlDisplay{};
}

void WaitForFrame() {
    if (!display.window) return;
    ServiceEvents();
    const Uint64 start = display.lastPresent;
    Present();
    const Uint64 elapsed = SDL_GetTicks64() - start;
    if (elapsed < FrameMs) SDL_Delay(static_cast<Uint32>(FrameMs - elapsed));
}

void ScreenChanged() {
    display.dirty = true;
    if (display.window && SDL_GetTicks64() - display.lastPresent >= FrameMs) ServiceEvents();
}

void Delay(int milliseconds) {
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(std::max(milliseconds, 0));
    for (;;) {
        ServiceEvents();
        const Uint64 now = SDL_GetTicks64();
        if (now >= end) break;
        SDL_Delay(static_cast<Uint32>(std::min<Uint64>(end - now, 5)));
    }
}

std::uint64_t Milliseconds() { return SDL_GetTicks64() - display.opened; }

void PumpInput() {
    const int handled = ServiceEvents();
    const Uint64 now = SDL_GetTicks64();
    const bool tight = now - display.lastPoll < TightPollMs + LongWaitMs;
    display.emptyPolls = handled == 0 && tight ? display.emptyPolls + 1 : 0;
    if (display.emptyPolls > LongWaitAfter && !display.dirty) {
        // A settled wait loop: sleep until input arrives or a little while has passed.
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, LongWaitMs)) {
            HandleEvent(e);
            ServiceEvents();
            display.emptyPolls = 0;
        }
    } else if (handled == 0 && tight) {
        SDL_Delay(1);
    }
    display.lastPoll = SDL_GetTicks64();
}

void WarpSystemPointer(int x, int y) {
    if (!display.window || SDL_GetMouseFocus() != display.window) return;
    int wx = 0, wy = 0;
    SDL_RenderLogicalToWindow(display.renderer, static_cast<float>(x) + 0.5f,
                              static_cast<float>(y) + 0.5f, &wx, &wy);
    SDL_WarpMouseInWindow(display.window, wx, wy);
}

} // namespace lambro
