// Start of the graphics mode, pauses, the beep and the fade to black.
#include "platform/platform.h"
#include "ui/toolkit.h"

namespace lambro {

namespace {

constexpr int VgaAdapter = 9;
constexpr int FadeSteps = 64;

} // namespace

void InitGraphics() {
    OpenDisplay("LAMBRO");
    ResetPalette();
    ClearScreen();
    MouseHerculesFix(VgaAdapter, 0);
}

void PauseSecond() { Delay(1000); }

void Beep() { PlayTone(5000, 10); }

void FadeToBlack() {
    for (int step = 0; step < FadeSteps; ++step) {
        for (int index = 1; index < 16; ++index) {
            PaletteEntry e = GetPaletteEntry(index);
            if (e.red > 0) --e.red;
            if (e.green > 0) --e.green;
            if (e.blue > 0) --e.blue;
            SetPaletteEntry(index, e);
        }
        WaitForFrame();
    }
}

} // namespace lambro
