// The commands of the photograph column beside the others menu: a measured photograph chosen
// from PHOTO\ in the file list, its pixel size and beam centre asked in the input field, put
// under the spots of the current photograph; and its hiding and showing.
#pragma once

#include <functional>

namespace lambro {

// "photograph": the file list of PHOTO\*.*; a picked file is read (its message in the error
// box when it cannot be, the previous photograph kept), then the pixel size in mm and the
// beam-centre pixel are asked (the last ones of the method's photograph of the same size, or
// 0.1 mm and the photograph's middle) and checked; the pattern is drawn again over it
// (drawAgain, the simulation screen's run of its method).
void LoadPhotographCommand(const std::function<void()>& drawAgain);

// "photo on/off": the method's photograph hidden or shown again, the pattern drawn again;
// without one the status box says so.
void TogglePhotographCommand(const std::function<void()>& drawAgain);

} // namespace lambro
