// Entry point of the program in a real window: starts the mouse and the graphics, draws the
// title bar and waits until the user clicks "EXIT" or closes the window; then fades the
// screen to black and ends.
#include "platform/platform.h"
#include "shell/title_bar.h"
#include "ui/toolkit.h"

int main() {
    using namespace lambro;
    MouseInit();
    InitGraphics();
    DrawTitleBar();
    MouseShow();
    try {
        for (;;) {
            int x = 0, y = 0, buttons = 0;
            WaitClick(x, y, buttons);
            if (PointInRect(x, y, 540, 0, 639, 17)) break;
            PauseSecond();
        }
    } catch (const WindowClosed&) {
        // Closing the window ends the program as "EXIT" does.
    }
    FadeToBlack();
    MouseRunExitActions();
    CloseDisplay();
    return 0;
}
