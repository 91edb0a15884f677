// The pop-up menus of the simulation screen's menu bar: "method", "others" and "output".
// Each saves the area it covers (region slot 2), shows its rows, holds the pointer on them,
// takes the row of the next click (either button) and puts the area back.
#pragma once

#include <string>
#include <vector>

namespace lambro {

// The command codes of the simulation screen: the menu-bar items (MenuBarCode), the rows of
// the "others" menu (OthersMenu) and of the "output" menu (OutputMenu).
enum SimulationCode : int {
    MethodItem = 1,
    CellFileItem = 2,
    OptionsItem = 3,
    IndexingItem = 4,
    ReflectionListItem = 5,
    OthersItem = 6,
    OutputItem = 7,
    QuitItem = 8,
    RightOfQuit = 9,
    ReverseColoursRow = 61,
    LabelMinimumRow = 62,
    ZoomRow = 63,
    MirrorRow = 64,
    OthersCancelRow = 65,
    BelowOthersRow = 66,
    PostScriptRow = 71,
    ReportRow = 72,
    ThreeDFileRow = 73,
    AsciiRow = 74,
    PpfRow = 75, // powder only, as the next two
    TwoThetaLinesRow = 76,
    TwoThetaProfileRow = 77,
    OutputCancelRow = 78, // "cancel", and the pixel row below it for the photographs
    BelowOutputRow = 79,  // the pixel row below "cancel" of the powder menu
    PngRow = 80,          // under "cancel": the screen as a PNG picture
    PdfRow = 81,          // the page as a PDF document
    // The photograph column left of the others menu's first rows (Laue, precession and
    // Weissenberg only).
    PhotoLoadRow = 82,  // "photograph": a measured photograph under the spots
    PhotoShownRow = 83, // "photo on/off": hides or shows it
    // The turning keys of the photographs.
    TurnUpKey = 91,       // arrow up: about the screen's horizontal axis
    TurnDownKey = 92,     // arrow down
    TurnLeftKey = 93,     // arrow left: about the vertical axis
    TurnRightKey = 94,    // arrow right
    TurnBeamUpKey = 95,   // Page Up: about the beam or camera axis
    TurnBeamDownKey = 96, // Page Down
    TurnHomeKey = 97,     // Home: back to the orientation text
    FinerStepKey = 98,    // "-": the next smaller step
    CoarserStepKey = 99,  // "+": the next larger step
};

// A pop-up menu: the working-area columns it saves (rows 25 to 300), the x of its rows, the
// lowest screen y the pointer may reach and the captions. Row r lies at working y 38 + 15 r
// (screen 63 + 15 r to 77 + 15 r), 120 pixels wide; the pointer is held to x row_x to
// row_x + 120 and screen y 63 to pointer_y2.
struct PopUpMenu {
    int save_x1, save_x2;
    int row_x;
    int pointer_y2;
    std::vector<std::string> rows;
};

// Saves the menu's area and draws its rows (pointer hidden meanwhile).
void OpenPopUpMenu(const PopUpMenu& menu);
// After a pause, holds the pointer on the rows and shows it.
void HoldPointerOnMenu(const PopUpMenu& menu);
// Waits for a click and returns its row, (y - 63) div 15 (the pixel row below the last row
// gives the row after it); buttons gets the button state.
int WaitMenuRow(int& buttons);
// Gives the pointer the whole screen and puts the saved area back.
void ClosePopUpMenu(const PopUpMenu& menu);

// The method menu: "Laue", "Diffractogram", "Debye-Sherrer", "Precession", "Weissenberg",
// "Cancel". Returns the method chosen (the current method for "Cancel" and below it); the
// powder rows set the powder view mode and whether the diffractogram is shown.
int MethodMenu();
// The others menu: "reverse col.", "label min.", "zoom factor", "mirror X", "cancel";
// returns ReverseColoursRow + row (BelowOthersRow for the pixel row below "cancel"). On the
// Laue, precession and Weissenberg screens a second column stands left of its first two rows,
// "photograph" and "photo on/off" (PhotoLoadRow, PhotoShownRow; BelowOthersRow below them),
// and the pointer may reach it; every row of the others menu keeps its place.
int OthersMenu();
// The output menu: "PostScript", "HKL-Report", "3D-file", then "ASCII (x,y,I)" and "cancel"
// for the photographs (71 to 74, 78 for "cancel" and below it), or "ASCII (pix,I)",
// "KORVA-file", "2th-I lines", "2th-I profile" and "cancel" for the powder method (71 to
// 78, 79 for the pixel row below "cancel").
int OutputMenu();

} // namespace lambro
