/*
 * Runs the help viewer: a panel with four buttons over a cleared screen, a page drawn from the
 * help file, and a click loop that moves between pages. Every page shown reads and checks the
 * whole file again through the help_file functions, which also refreshes the page count. The loop
 * runs while ShowPage returns no message, and the first message ends it in the error box. Both
 * Quit and an error end by drawing the grey bar.
 */
#include "ui/help_viewer.h"

#include "base/text_format.h"
#include "platform/dos_files.h"
#include "platform/platform.h"
#include "ui/help_file.h"
#include "ui/input_fields.h"
#include "ui/message_boxes.h"
#include "ui/toolkit.h"

#include <vector>

namespace lambro {

HelpButton HelpButtonAt(int x, int y) {
    // Clicks outside the button band, or in the gaps between buttons, give None and are ignored by
    // the loop.
    if (y < 404 || y > 436) return HelpButton::None;
    if (x >= 21 && x <= 169) return HelpButton::Backward;
    if (x >= 181 && x <= 329) return HelpButton::Forward;
    if (x >= 341 && x <= 489) return HelpButton::GotoPage;
    if (x >= 511 && x <= 579) return HelpButton::Quit;
    return HelpButton::None;
}

namespace {

void DrawViewerFrame() {
    UnfoldPanel(20, 30, 600, 320, 8, 0, 7, 7, "");
    RaisedBox(20, 380, 150, 30, 8, 7, 8, 7, "Scroll backward");
    RaisedBox(180, 380, 150, 30, 8, 7, 8, 7, "Scroll forward");
    RaisedBox(340, 380, 150, 30, 8, 7, 8, 7, "Goto Page ...");
    RaisedBox(510, 380, 70, 30, 8, 7, 8, 7, "Quit");
}

// Draws one page; the file is read afresh for every page shown. Returns the message for the
// error box when the file or the page is missing, else "" and the page count in pages.
std::string ShowPage(const std::string& path, int page, int& pages) {
    // The frame is drawn before the file is read, so a failed read still leaves an empty panel
    // under the error box.
    DrawViewerFrame();
    MouseHide();
    std::vector<std::string> lines;
    if (!ReadWholeTextLines(path, lines)) {
        MouseShow();
        return path + " does not exist";
    }
    if (std::string problem = HelpFileProblem(lines, FileNamePart(path)); !problem.empty()) {
        MouseShow();
        return problem;
    }
    // The count is taken before the page lookup, so it is refreshed even when the requested page
    // is missing.
    pages = HelpPageCount(lines);
    const HelpPage shown = ReadHelpPage(lines, page);
    if (!shown.found) {
        MouseShow();
        return "page " + IntToText(page) + " not found in " + path;
    }
    SetColour(3);
    OutTextXY(550, 30, HelpPageMarker(page));
    for (const HelpRow& row : shown.rows) {
        SetColour(row.colour);
        OutTextXY(HelpTextX, row.y, row.text);
    }
    MouseShow();
    return "";
}

} // namespace

void HelpViewer(const std::string& name) {
    const std::string path = "system\\" + name;
    FillGreyBar(0, 1, 639, 451);
    InputBox(5, 8, 629, 438, 7);
    int page = 1, pages = 0;
    std::string problem = ShowPage(path, page, pages);
    while (problem.empty()) {
        int x = 0, y = 0, buttons = 0;
        WaitClick(x, y, buttons);
        switch (HelpButtonAt(x, y)) {
        case HelpButton::Backward:
            if (page > 1) {
                --page;
                problem = ShowPage(path, page, pages);
            } else {
                Beep();
            }
            break;
        case HelpButton::Forward:
            if (page < pages) {
                ++page;
                problem = ShowPage(path, page, pages);
            } else {
                Beep();
            }
            break;
        case HelpButton::GotoPage:
            AskInteger("Goto Page (1-" + IntToTextSp(pages) + "): ", page, page);
            // The typed page is clamped: with 12 pages, 40 becomes 12 and 0 becomes 1; with no
            // pages the page ends at 1.
            if (page > pages) page = pages;
            if (page < 1) page = 1;
            problem = ShowPage(path, page, pages);
            break;
        case HelpButton::Quit: FillGreyBar(0, 1, 639, 452); return;
        case HelpButton::None: break;
        }
    }
    ShowError(problem);
    FillGreyBar(0, 1, 639, 452);
}

} // namespace lambro
