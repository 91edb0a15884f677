// The title bar on the screen, the pointer hidden while it is drawn.
#include "shell/title_bar.h"
#include "patterns/simulation_frame.h"
#include "platform/platform.h"
#include "ui/mouse.h"

namespace lambro {

void DrawTitleBar() {
    SetViewport(0, 0, MaxX(), MaxY(), true);
    MouseHide();
    DrawTitleBar(Screen());
    ScreenChanged();
    MouseShow();
}

} // namespace lambro
