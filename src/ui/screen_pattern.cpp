#include "ui/screen_pattern.h"

#include "platform/platform.h"
#include "ui/message_boxes.h"
#include "ui/mouse.h"
#include "ui/toolkit.h"

namespace lambro {

PatternHooks ScreenPatternHooks() {
    PatternHooks hooks;
    hooks.show_status = [](const std::string& status) { ShowStatus(status); };
    hooks.hide_status = [] { HideStatus(); };
    hooks.hide_pointer = [] { MouseHide(); };
    hooks.show_pointer = [] {
        MouseShow();
        ScreenChanged();
    };
    hooks.pause = [] { PauseSecond(); };
    hooks.tell = [](const std::string& message) { ShowError(message); };
    return hooks;
}

void RedrawDiffractogram(bool full) {
    (void)RedrawCurrentDiffractogram(Screen(), full, ScreenPatternHooks());
}

void WriteScreenExport(PatternExport what) { (void)WritePatternExport(what, ScreenPatternHooks()); }

} // namespace lambro
