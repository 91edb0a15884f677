/*
 * Builds the three pop-up menus of the simulation screen's menu bar from fixed caption lists and
 * turns the row of a click into a method or a command code. Every menu goes through the same steps
 * in order: OpenPopUpMenu saves the covered area in slot 2 and draws the rows, HoldPointerOnMenu
 * confines and shows the pointer, WaitMenuRow reads the clicked row, and ClosePopUpMenu frees the
 * pointer and restores the area. ChooseRow runs these steps for the plain menus. OthersMenu
 * repeats them itself so it can add a photograph column. MethodMenu also writes the powder view
 * mode into ProfileBuffer before returning.
 */
#include "ui/simulation_menus.h"

#include "diffraction/diffraction_method.h"
#include "patterns/profile_buffer.h"
#include "state/program_state.h"
#include "ui/toolkit.h"

namespace lambro {

namespace {

// Region slot that OpenPopUpMenu saves into and ClosePopUpMenu restores from, so the two calls
// must pair up.
constexpr int MenuSlot = 2;
constexpr int RowWidth = 120;
// A click at screen y gives row (y - 63) / 15; y 93, for example, gives row 2, the third caption.
constexpr int FirstRowScreenY = 63; // working y 38 under the working viewport's top 25

// The order matters: MethodMenu switches on rows 0 to 4, and "Cancel" (row 5) and anything below
// it fall to the default.
const std::vector<std::string> MethodRows = {"Laue",       "Diffractogram", "Debye-Sherrer",
                                             "Precession", "Weissenberg",   "Cancel"};
const std::vector<std::string> OthersRows = {"reverse col.", "label min.", "zoom factor",
                                             "mirror X", "cancel"};
// The picture rows stand under "cancel", so that every other row keeps its place.
const std::vector<std::string> OutputRows = {
    "PostScript", "HKL-Report", "3D-file", "ASCII (x,y,I)", "cancel", "PNG picture", "PDF page"};
// Rows 0 to 7 map straight onto PostScriptRow + row (71 to 78), and rows 8 and 9 are the picture
// rows.
const std::vector<std::string> PowderOutputRows = {
    "PostScript",  "HKL-Report",    "3D-file", "ASCII (pix,I)", "KORVA-file",
    "2th-I lines", "2th-I profile", "cancel",  "PNG picture",   "PDF page"};
// Each picture row lowers the output menus' pointer limit by one 15-pixel row, so the pointer can
// reach them.
constexpr int PictureRows = 2;

// The method menu lets the pointer reach a whole row's height below "Cancel".
const PopUpMenu MethodMenuRows{5, 150, 10, 168, MethodRows};
// Five rows end at screen y 137, and pointer_y2 138 gives row 5, so ReverseColoursRow + 5 = 66,
// BelowOthersRow.
const PopUpMenu OthersMenuRows{390, 525, 395, 138, OthersRows};
// The photograph column stands left of the others menu, its rows beside the first two.
constexpr int PhotoColumnX = 270;
const std::vector<std::string> PhotoRows = {"photograph", "photo on/off"};
// Seven rows cover y 63 to 167; y 168 gives row 7, which OutputMenu maps to OutputCancelRow.
const PopUpMenu OutputMenuRows{465, 600, 470, 138 + 15 * PictureRows, OutputRows};
// Ten rows cover y 63 to 212; y 213 gives row 10, which OutputMenu maps to PostScriptRow + 8 = 79,
// BelowOutputRow.
const PopUpMenu PowderOutputMenuRows{465, 600, 470, 183 + 15 * PictureRows, PowderOutputRows};

// Opens the menu, takes one click and closes it again.
int ChooseRow(const PopUpMenu& menu) {
    OpenPopUpMenu(menu);
    HoldPointerOnMenu(menu);
    int buttons = 0;
    // The button state is read but dropped, so either button picks the row.
    const int row = WaitMenuRow(buttons);
    ClosePopUpMenu(menu);
    return row;
}

} // namespace

void OpenPopUpMenu(const PopUpMenu& menu) {
    MouseHide();
    SaveRegion(menu.save_x1, 25, menu.save_x2, 300, MenuSlot);
    const int n = static_cast<int>(menu.rows.size());
    // All panels are drawn first and the captions after them; each caption sits 4 pixels below its
    // panel's top.
    for (int r = 0; r < n; ++r) ShadowPanel(menu.row_x, 38 + 15 * r, RowWidth, 15, 1, 11, 3);
    for (int r = 0; r < n; ++r)
        CentredShadowText(menu.row_x, menu.row_x + RowWidth, 42 + 15 * r, 11,
                          menu.rows[static_cast<std::size_t>(r)]);
}

void HoldPointerOnMenu(const PopUpMenu& menu) {
    PauseSecond();
    MouseLimit(menu.row_x, menu.row_x + RowWidth, FirstRowScreenY, menu.pointer_y2);
    MouseShow();
}

int WaitMenuRow(int& buttons) {
    int x = 0, y = 0;
    WaitClick(x, y, buttons);
    // Integer division: every pixel of a 15-pixel row gives the same index, e.g. y 63 to 77 all
    // give 0.
    return (y - FirstRowScreenY) / 15;
}

void ClosePopUpMenu(const PopUpMenu& menu) {
    MouseFullRange();
    RestoreRegion(menu.save_x1, 25, MenuSlot);
}

int MethodMenu() {
    switch (ChooseRow(MethodMenuRows)) {
    case 0: return LaueMethod;
    case 1:
        // The view mode is set here because ChangeMethod compares it, so switching between the two
        // powder views runs again even when the method stays powder.
        ProfileBuffer.view.view_mode = PowderViewDiffractogram;
        ProfileBuffer.view.diffractogram_shown = 1;
        return PowderMethod;
    case 2:
        ProfileBuffer.view.view_mode = PowderViewFilm;
        ProfileBuffer.view.diffractogram_shown = 0;
        return PowderMethod;
    case 3: return PrecessionMethod;
    case 4: return WeissenbergMethod;
    default: return Simulation.Method;
    }
}

int OthersMenu() {
    // Powder has no photograph column, so the plain menu gives codes 61 to 66.
    if (Simulation.Method != LaueMethod && Simulation.Method != PrecessionMethod &&
        Simulation.Method != WeissenbergMethod)
        return ReverseColoursRow + ChooseRow(OthersMenuRows);
    // The area saved reaches over the photograph column as well.
    PopUpMenu menu = OthersMenuRows;
    // The saved area starts at 265 so that it also covers the photograph column drawn from x 270.
    menu.save_x1 = PhotoColumnX - 5;
    OpenPopUpMenu(menu);
    const int n = static_cast<int>(PhotoRows.size());
    for (int r = 0; r < n; ++r) ShadowPanel(PhotoColumnX, 38 + 15 * r, RowWidth, 15, 1, 11, 3);
    for (int r = 0; r < n; ++r)
        CentredShadowText(PhotoColumnX, PhotoColumnX + RowWidth, 42 + 15 * r, 11,
                          PhotoRows[static_cast<std::size_t>(r)]);
    PauseSecond();
    // The pointer may roam from x 270 across both adjacent columns to 510.
    MouseLimit(PhotoColumnX, menu.row_x + RowWidth, FirstRowScreenY, menu.pointer_y2);
    MouseShow();
    int x = 0, y = 0, buttons = 0;
    WaitClick(x, y, buttons);
    ClosePopUpMenu(menu);
    const int row = (y - FirstRowScreenY) / 15;
    if (x >= menu.row_x) return ReverseColoursRow + row;
    // Only rows 0 and 1 of the left column are captions: a click at x 300, y 80 gives row 1,
    // PhotoShownRow 83, and lower clicks give BelowOthersRow.
    if (x <= PhotoColumnX + RowWidth && row < n) return PhotoLoadRow + row;
    return BelowOthersRow;
}

int OutputMenu() {
    if (Simulation.Method == PowderMethod) {
        const int row = ChooseRow(PowderOutputMenuRows);
        // Rows 8 and 9 give PngRow and PdfRow; rows 0 to 7 give 71 to 78, and row 10 gives 79.
        if (row == 8 || row == 9) return PngRow + row - 8;
        return PostScriptRow + (row > 9 ? 8 : row);
    }
    const int row = ChooseRow(OutputMenuRows);
    // Rows 5 and 6 give PNG and PDF; rows 0 to 3 give 71 to 74; "cancel" (row 4) and row 7 give
    // OutputCancelRow.
    if (row == 5 || row == 6) return PngRow + row - 5;
    return row < 4 ? PostScriptRow + row : OutputCancelRow;
}

} // namespace lambro
