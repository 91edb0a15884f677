/*
 * Runs the report viewer over a working copy, view.tmp. ReportViewer saves the screen as "vf",
 * draws the frame and lets OpenReport pick a report. OpenReport copies the report to view.tmp and
 * loads its lines into ViewerState. Each click is then mapped by ReportViewerZone and dispatched.
 * Paging and arrows change state.view through the report_paging functions. Line edits are written
 * into view.tmp and the lines are read back from it. Save and "to" copy view.tmp out. Every change
 * to the file is followed by ReadWorkingCopy, so state.lines always mirrors view.tmp. Leave
 * deletes the copy and restores the saved screen, and it is the only way out.
 */
#include "ui/report_viewer.h"

#include "base/text_format.h"
#include "platform/dos_files.h"
#include "platform/platform.h"
#include "ui/file_list.h"
#include "ui/input_fields.h"
#include "ui/message_boxes.h"
#include "ui/report_paging.h"
#include "ui/report_viewer_hits.h"
#include "ui/snapshots.h"
#include "ui/text_files.h"
#include "ui/toolkit.h"

#include <string>
#include <vector>

namespace lambro {

namespace {

// Every edit and every save works on this file, never on the report itself.
const char* const WorkingCopy = "view.tmp";
constexpr std::size_t ShownLineLength = 72;

// What the viewer holds while it is open.
struct ViewerState {
    // The empty value tells OpenReport that no report has been opened yet.
    std::string file_name;          // "REPORT\" + name of the report shown; empty before the first
    std::vector<std::string> lines; // the working copy's lines
    ReportView view;
    // Chosen from the colour bar; it also decides the highlight colour of a line being edited.
    int text_colour = 11;
};

// A line as the viewer shows it: its first 72 characters, each tab as three blanks.
std::string ShownLine(const std::string& line) {
    // The cut to 72 characters happens before tabs are widened, so a shown line can exceed 72
    // characters; for example "a\tb" shows as "a   b".
    return ReplaceAll(line.substr(0, ShownLineLength), "\t", "   ");
}

void ReadWorkingCopy(ViewerState& state) {
    // The lines are cleared first so re-reading after an edit or save never appends to the old
    // copy.
    state.lines.clear();
    ReadTextLines(WorkingCopy, state.lines);
}

void DrawFrame() {
    MouseHide();
    FillGreyBar(0, 0, 639, 479);
    InputBox(5, 8, 629, 438, 7);
    // Colour bar: colours 1 to 15 from the top
    for (int i = 0; i <= 14; ++i) {
        SetFillColour(i + 1);
        // Swatches are 22 pixels tall, starting at y 25 with colour 1.
        Bar(618, 22 * i + 25, 623, 22 * i + 47);
        SetColour(0);
        SetLineThickness(1);
        Rectangle(618, 22 * i + 25, 623, 22 * i + 47);
    }
    SunkenFrame(18, 420, 315, 13, 1);
    RaisedBox(20, 395, 150, 15, 8, 7, 8, 3, "Scroll backward");
    RaisedBox(180, 395, 150, 15, 8, 7, 8, 3, "Scroll forward");
    RaisedBox(340, 395, 150, 15, 8, 7, 8, 3, "Goto Page ...");
    RaisedBox(340, 420, 150, 15, 8, 7, 8, 3, "Open reportfile");
    RaisedBox(510, 395, 70, 15, 8, 7, 8, 3, "Quit");
    RaisedBox(510, 420, 40, 15, 8, 7, 8, 3, "Save");
    RaisedBox(557, 420, 23, 15, 8, 7, 8, 3, "to");
    // Line arrows: up and down triangles filled with blue
    SunkenFrame(590, 384, 33, 55, 1);
    SetLineThickness(1);
    SetColour(0);
    Line(606, 389, 596, 409);
    Line(596, 409, 616, 409);
    Line(616, 409, 606, 389);
    Line(606, 434, 596, 414);
    Line(596, 414, 616, 414);
    Line(616, 414, 606, 434);
    SetFillColour(1);
    // Both triangles are filled up to their colour-0 outlines, so the outlines must be drawn
    // before the fill.
    FloodFill(606, 402, 0);
    FloodFill(606, 420, 0);
    // Text area
    ShadowPanel(20, 21, 590, 350, 1, 7, 0);
    MouseShow();
}

void ShowPage(const ViewerState& state, bool pause) {
    MouseHide();
    FillGreyBar(18, 377, 400, 390);
    ShadowText(18, 380, 7,
               "page " + IntToText(state.view.page) + " of " + IntToTextSp(state.view.page_count));
    // The first row shows line number first + 1; rows past the end of the copy are blanked.
    std::size_t first = static_cast<std::size_t>(ReportLinesSkipped(state.view));
    for (int i = 1; i <= ReportLinesPerPage; ++i) {
        std::size_t n = first + static_cast<std::size_t>(i) - 1;
        std::string line = n < state.lines.size() ? ShownLine(state.lines[n]) : std::string();
        SetFillColour(0);
        // Each row is blackened before its text is drawn, so shorter lines leave no trace of the
        // previous page.
        Bar(23, 10 * i + 18, 607, 10 * i + 29);
        SetColour(state.text_colour);
        OutTextXY(30, 10 * i + 20, line);
    }
    MouseShow();
    // Page moves, the goto and a colour change pause a second; edits, arrows and opening do not.
    if (pause) Delay(1000);
}

// Lets the user pick a report and makes it the one shown. False when nothing could be
// opened: no report exists, or the list closed without a choice before any report was open.
bool OpenReport(ViewerState& state, std::string& name) {
    // With no report on disk, opening fails only if nothing is shown yet; otherwise the list is
    // still offered.
    if (FindFiles("REPORT\\*.out").empty() && state.file_name.empty()) {
        ShowError("no report file to show");
        return false;
    }
    FileList("REPORT\\*.out", name, MaxTextLength);
    if (name.empty()) {
        if (state.file_name.empty()) ShowError("no report file to show");
        // Closing the list without a choice keeps the report already shown and counts as success.
        return !state.file_name.empty();
    }
    std::string file_name = "REPORT\\" + name;
    if (!FileExists(file_name)) {
        // The copy reports the missing file; the report shown so far stays.
        CopyTextFile(file_name, WorkingCopy);
        return !state.file_name.empty();
    }
    CopyTextFile(file_name, WorkingCopy);
    state.file_name = file_name;
    ReadWorkingCopy(state);
    // A new report always starts on page 1 with offset 0 and its own page count.
    state.view = ReportView{};
    state.view.page_count = ReportPageCount(static_cast<int>(state.lines.size()));
    GreyPanel(18, 420, 315, 13, 0, 7);
    CentredShadowText(18, 333, 423, 7, "File:  " + state.file_name);
    return true;
}

// Writes the working copy under a name (used as typed, no directory added).
void SaveReportAs(ViewerState& state, const std::string& name) {
    // The target is deleted first, so the copy replaces it.
    DeleteIfExists(name);
    CopyTextFile(WorkingCopy, name);
    Beep();
    ShowDone();
    PauseSecond();
    // Reloading after the copy keeps state.lines matching view.tmp.
    ReadWorkingCopy(state);
}

// Edits line n of the working copy where it stands; true when the line changed.
bool EditLineOf(ViewerState& state, int n) {
    // The row is computed from the line number, so the edit box lands where that line is shown on
    // the current page.
    int row = ReportRowOfLine(state.view, n);
    // The highlight is 12 when the text colour is green (2 or 10), otherwise 10, so the edited row
    // never matches the text colour.
    int highlight = (state.text_colour == 2 || state.text_colour == 10) ? 12 : 10;
    MouseHide();
    FillGreyBar(175, 378, 500, 389);
    ShadowText(178, 380, 7, "edit line " + IntToTextSp(n));
    // The text is read from view.tmp by line number rather than from state.lines.
    std::string unedited = ShownLine(ReadLineAt(WorkingCopy, n));
    SetLineThickness(1);
    SetColour(highlight);
    Rectangle(23, 10 * row + 18, 607, 10 * row + 29);
    SetColour(highlight);
    OutTextXY(30, 10 * row + 20, unedited);
    std::string text;
    EditInPlace(unedited, text, MaxTextLength, 30, 10 * row + 20, highlight);
    SetColour(0);
    // Redrawing the frame in colour 0 erases the highlight before the resulting text is written in
    // the text colour.
    Rectangle(23, 10 * row + 18, 607, 10 * row + 29);
    SetColour(state.text_colour);
    OutTextXY(30, 10 * row + 20, text);
    MouseShow();
    // An unchanged line leaves view.tmp untouched, and the caller does not redraw.
    if (text == unedited) return false;
    ReplaceLine(n, WorkingCopy, text);
    ReadWorkingCopy(state);
    return true;
}

void Leave() {
    DeleteIfExists(WorkingCopy);
    // The viewport is reset to the area below the top 22 rows before the saved screen is put back.
    SetViewport(0, 22, 639, 479, true);
    RestoreScreen("vf");
    DeleteScreenFiles("vf");
}

} // namespace

void ReportViewer(const std::string& name) {
    SaveScreen("vf");
    DrawFrame();

    ViewerState state;
    std::string chosen = name;
    // When nothing can be opened, the viewer closes at once and restores the screen.
    if (!OpenReport(state, chosen)) {
        Leave();
        return;
    }
    ShowPage(state, false);

    for (;;) {
        int x = 0, y = 0, buttons = 0;
        WaitClick(x, y, buttons);
        ReportView& view = state.view;
        switch (ReportViewerZone(x, y, buttons)) {
        case ReportZone::ScrollBackward:
            if (ReportPageBack(view))
                ShowPage(state, true);
            else
                Beep();
            break;
        case ReportZone::ScrollForward:
            if (ReportPageForward(view))
                ShowPage(state, true);
            else
                Beep();
            break;
        case ReportZone::GotoPage: {
            int page = view.page;
            // The current page is offered as the default; a typed value outside the range is
            // clamped, and the offset is kept.
            AskInteger("Goto Page (1-" + IntToTextSp(view.page_count) + "): ", view.page, page);
            ReportGotoPage(view, page);
            ShowPage(state, true);
            break;
        }
        case ReportZone::OpenFile:
            if (OpenReport(state, chosen)) ShowPage(state, false);
            break;
        case ReportZone::Quit: Leave(); return;
        case ReportZone::Save:
            // Save writes back to the report's own path in REPORT\.
            SaveReportAs(state, state.file_name);
            ShowPage(state, false);
            break;
        case ReportZone::SaveTo: {
            std::string other;
            // The typed name is used as it stands, with no directory or extension added.
            AskText("SAVE AS: ", state.file_name, other, MaxTextLength);
            SaveReportAs(state, other);
            ShowPage(state, false);
            break;
        }
        case ReportZone::ColourBar:
            state.text_colour = ReportColourAtY(y);
            ShowPage(state, true);
            break;
        case ReportZone::TextLine:
            if (EditLineOf(state, ReportLineAtY(view, y))) ShowPage(state, false);
            break;
        case ReportZone::ArrowUp:
            if (ReportLineUp(view)) ShowPage(state, false);
            break;
        case ReportZone::ArrowDown:
            if (ReportLineDown(view)) ShowPage(state, false);
            break;
        case ReportZone::None: break;
        }
    }
}

} // namespace lambro
