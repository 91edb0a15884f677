// The measured photographs under the Laue, precession and Weissenberg spots: one per method,
// kept in Simulation until the program ends; reading a photograph file with its pixel size
// and beam centre checked, installed only when all of it succeeded (a failing load keeps the
// previous photograph), shown or hidden, and drawn under the spots of the current pattern.
#pragma once

#include "base/outcome.h"
#include "base/value_range.h"
#include "patterns/film_photograph.h"
#include "platform/canvas.h"

#include <optional>
#include <string>

namespace lambro {

// The pixel sizes a photograph may have, in mm.
inline constexpr ValueRange PhotoPixelRange{0.001f, 10.0f};
// The beam centre may lie off the photograph by up to its own width (height) on either side.
ValueRange PhotoCentreRange(int pixels);

// The photograph slot of a method; nullptr for the powder method and no method.
std::optional<MeasuredPhotograph>* PhotographSlotOf(int method);

// Reads the image file (hostPath, named shownName in messages) into photo with its contrast;
// the placement becomes the photograph's middle at 0.1 mm per pixel. Fails with the reader's
// message.
Outcome ReadMeasuredPhotograph(const std::string& hostPath, const std::string& shownName,
                               MeasuredPhotograph& photo);

// Checks a placement against the ranges for the photograph: pixel size in PhotoPixelRange,
// beam centre in PhotoCentreRange of its width and height. The message names the file.
Outcome CheckPhotographPlacement(const MeasuredPhotograph& photo,
                                 const PhotographPlacement& placement);

// Gives the read photograph its placement (checked) and makes it the method's, shown.
Outcome InstallPhotograph(int method, MeasuredPhotograph photo,
                          const PhotographPlacement& placement);

// The placement a photograph is given: each value that is set, else the one the reader
// gave (0.1 mm and the photograph's middle).
struct PlacementChoice {
    std::optional<float> pixel_mm;
    std::optional<float> centre_x;
    std::optional<float> centre_y;
};

// Reads, checks and installs in one step (lambro-batch); nothing changes on a failure.
Outcome LoadPhotograph(int method, const std::string& hostPath, const std::string& shownName,
                       const PlacementChoice& placement);

// Shows a hidden photograph of the method or hides a shown one; false when it has none.
bool ToggleShownPhotograph(int method);

// The method's photograph on the film drawing area and the page under its spots, when it
// has one and it is shown (the film viewport left in force); nothing otherwise.
void DrawCurrentPhotograph(Canvas& canvas, int method);

} // namespace lambro
