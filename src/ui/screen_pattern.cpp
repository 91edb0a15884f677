/*
 * Connects the current-pattern calls to the screen. ScreenPatternHooks wraps the status boxes, the
 * pointer, the pause and the error box as hooks. The redraw and export calls pass those hooks on.
 * ShowWrittenFiles turns a successful report into a timed status line.
 */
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
    // Showing the pointer again also signals ScreenChanged, so every drawing bracketed by the
    // pointer hooks marks the screen as changed.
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

void WriteScreenExport(PatternExport what) {
    ShowWrittenFiles(WritePatternExport(what, ScreenPatternHooks()));
}

std::string WrittenFilesText(const std::vector<std::string>& files) {
    // 48 characters is the limit for the whole text, including "written: ".
    constexpr std::size_t Room = 48; // characters of the status box's 400 pixels
    std::string names;
    for (const std::string& file : files) names += (names.empty() ? "" : ", ") + file;
    std::string text = "written: " + names;
    // The prefix "written: ..." is 12 characters, so the last 36 characters of the names are kept
    // and the text is exactly 48 long.
    if (text.size() > Room) text = "written: ..." + names.substr(names.size() - (Room - 12));
    return text;
}

void ShowWrittenFiles(const PatternReport& report) {
    // A failed report or one that names no files shows nothing.
    if (!report.ok() || report.written.empty()) return;
    FlashStatusFor(WrittenFilesText(report.written), 1500);
}

} // namespace lambro
