// The controls around the diffractogram on the screen: the height-scale and display strip,
// the 2 theta window and label row, and the "Profile Options" panel with its value fields;
// their hit rectangles, and the command of each control on ProfileBuffer.
#pragma once

namespace lambro {

// The command codes of the controls (the codes of their hit rectangles).
enum DiffractogramControl : int {
    HeightUp = 20,      // the strip's upper arrow: height scale x 1.5
    DisplayToggle = 21, // Lines / Profile
    HeightDown = 22,    // the strip's lower arrow: height scale / 1.5
    WindowRight = 23,   // the row's left arrow: the window 1 degree to higher angles
    WindowStart = 24,   // "2 theta 1:" typed
    WindowEnd = 25,     // "2 theta 2:" typed
    WindowWiden = 26,   // 5 degrees more on each side
    WindowNarrow = 27,  // 5 degrees less on each side
    LabelModeNext = 28, // the label mode button
    WindowLeft = 29,    // the row's right arrow: 1 degree to lower angles
    ProfileShape = 31,  // the profile function button
    AsymmetrySwitch = 32,
    SlitSwitch = 33,
    FwhmModeNext = 34,
    NoControl35 = 35,    // a hit rectangle without a control
    MeasuredLoad = 36,   // the measurement panel's "Load...": a file of MEASURED
    MeasuredShow = 37,   // its "Hide" / "Show", while a measurement is loaded
    EtaField = 41,       // "L = "
    AsymmetryField = 42, // "A = "
    ExecuteChanges = 43,
    NoControl44 = 44,
    FwhmConstantField = 51,   // FWHM model 1: "C = "
    ReferenceFwhmField = 52,  // model 2: "C = "
    ReferenceAngleField = 53, // model 2: "2 theta = "
    UField = 54,              // model 3
    VField = 55,
    WField = 56,
};

// The control under the screen point (x, y) while the diffractogram is shown (the FWHM fields
// of the FWHM mode in force only, "Hide" / "Show" while a measurement is loaded); 0 for none.
int DiffractogramHotspotCode(int x, int y);

// Every control of the diffractogram for the current states of ProfileBuffer.
void DrawDiffractogramControls();

// The command of a control (35 and 44 have none). Every control acts the same for either
// button.
void DiffractogramCommand(int code, int buttons);

} // namespace lambro
