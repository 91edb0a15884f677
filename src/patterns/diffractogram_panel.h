// The controls around the diffractogram, drawn on a canvas from the profile options: the
// height-scale and display strip, the 2 theta window and label row with the window values,
// and the "Profile Options" panel with its buttons and value fields. The screen draws them
// and redraws single pieces after a command; lambro-batch draws them on its own canvas.
// Every piece draws in the working viewport, which the caller has set.
#pragma once

#include "patterns/profile_buffer.h"
#include "platform/canvas.h"

#include <string>

namespace lambro {

// Names shown for the states.
std::string ProfileFunctionName(int function); // "Gaussian", ... "Bi-Gaussian"
std::string LabelModeName(int mode);           // "no label", "hkl", ... "Intensity %"
std::string FwhmModeName(int mode);            // "FWHM=const", ...

// Every control for the options.
void DrawDiffractogramControls(Canvas& c, const ProfileOptions& options);

// Single pieces, as a command redraws them.
void DrawDisplayCaption(Canvas& c, const ProfileOptions& options);   // Lines / Profile
void DrawLabelModeCaption(Canvas& c, const ProfileOptions& options); // the label row button
void DrawProfileFunctionButton(Canvas& c, const ProfileOptions& options);
void DrawAsymmetryButton(Canvas& c, const ProfileOptions& options);
void DrawSlitButton(Canvas& c, const ProfileOptions& options);
void DrawFwhmButton(Canvas& c, const ProfileOptions& options);
void DrawLorentzField(Canvas& c, const ProfileOptions& options);
void DrawAsymmetryField(Canvas& c, const ProfileOptions& options);
void DrawFwhmFields(Canvas& c, const ProfileOptions& options);
// The window start and end in the value boxes of their two buttons under the plot: each box
// refilled in cyan and its value written in light cyan.
void DrawWindowValueBoxes(Canvas& c, const ProfileOptions& options);

} // namespace lambro
