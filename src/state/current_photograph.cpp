/*
 * Keeps one measured photograph per photograph method in Simulation and draws it under the spots.
 * A load reads into a local record, checks the placement against the photograph's own size, and
 * only then moves it into the method's slot, so a failure at any step leaves the slot as it was.
 * Installing empties the resampled copy. Drawing rebuilds that copy whenever the film's origin or
 * scale differs from the ones it was made for, and otherwise reuses it.
 */
#include "state/current_photograph.h"

#include "diffraction/diffraction_method.h"
#include "state/program_state.h"

#include <utility>

namespace lambro {

// The range runs from one full size before the first pixel to one size past it on the far side:
// 640 pixels give -640 to 1280.
ValueRange PhotoCentreRange(int pixels) {
    const float size = static_cast<float>(pixels);
    return {-size, 2.0f * size};
}

std::optional<MeasuredPhotograph>* PhotographSlotOf(int method) {
    switch (method) {
    case LaueMethod: return &Simulation.LauePhotograph;
    case PrecessionMethod: return &Simulation.PrecessionPhotograph;
    case WeissenbergMethod: return &Simulation.WeissenbergPhotograph;
    default: return nullptr;
    }
}

Outcome ReadMeasuredPhotograph(const std::string& hostPath, const std::string& shownName,
                               MeasuredPhotograph& photo) {
    MeasuredPhotograph read;
    if (std::string failure = ReadPhotographFile(hostPath, shownName, read.image); !failure.empty())
        return Failed(failure);
    read.name = shownName;
    read.contrast = ContrastOf(read.image);
    // The middle between the first and last pixel index: a width of 640 gives 319.5, a height of
    // 480 gives 239.5.
    read.placement.centre_x = static_cast<float>(read.image.width - 1) / 2.0f;
    read.placement.centre_y = static_cast<float>(read.image.height - 1) / 2.0f;
    // photo is assigned only after the file was read, so a failing read leaves the caller's record
    // unchanged.
    photo = std::move(read);
    return Succeeded();
}

Outcome CheckPhotographPlacement(const MeasuredPhotograph& photo,
                                 const PhotographPlacement& placement) {
    const std::string of = photo.name + ": ";
    if (!InRange(placement.pixel_mm, PhotoPixelRange))
        return Failed(OutOfRangeMessage(of + "pixel size (mm)", PhotoPixelRange));
    if (const ValueRange r = PhotoCentreRange(photo.image.width); !InRange(placement.centre_x, r))
        return Failed(OutOfRangeMessage(of + "beam centre x", r));
    if (const ValueRange r = PhotoCentreRange(photo.image.height); !InRange(placement.centre_y, r))
        return Failed(OutOfRangeMessage(of + "beam centre y", r));
    return Succeeded();
}

Outcome InstallPhotograph(int method, MeasuredPhotograph photo,
                          const PhotographPlacement& placement) {
    std::optional<MeasuredPhotograph>* slot = PhotographSlotOf(method);
    // The slot is checked before the placement, so the powder method fails with this message
    // whatever values were given.
    if (!slot) return Failed("A photograph belongs to the Laue, precession or Weissenberg film");
    if (Outcome checked = CheckPhotographPlacement(photo, placement); !checked.ok()) return checked;
    photo.placement = placement;
    photo.shown = true;
    // The old resampling belongs to the previous image; emptying it makes the next drawing
    // resample this one.
    photo.on_film.clear();
    *slot = std::move(photo);
    return Succeeded();
}

Outcome LoadPhotograph(int method, const std::string& hostPath, const std::string& shownName,
                       const PlacementChoice& choice) {
    MeasuredPhotograph photo;
    if (Outcome read = ReadMeasuredPhotograph(hostPath, shownName, photo); !read.ok()) return read;
    PhotographPlacement placement = photo.placement;
    // Each value not chosen keeps what the reader gave: a centre x left unset stays at the image's
    // middle.
    placement.pixel_mm = choice.pixel_mm.value_or(placement.pixel_mm);
    placement.centre_x = choice.centre_x.value_or(placement.centre_x);
    placement.centre_y = choice.centre_y.value_or(placement.centre_y);
    return InstallPhotograph(method, std::move(photo), placement);
}

bool ToggleShownPhotograph(int method) {
    std::optional<MeasuredPhotograph>* slot = PhotographSlotOf(method);
    if (!slot || !*slot) return false;
    (*slot)->shown = !(*slot)->shown;
    return true;
}

void DrawCurrentPhotograph(Canvas& canvas, int method) {
    std::optional<MeasuredPhotograph>* slot = PhotographSlotOf(method);
    if (!slot || !*slot || !(*slot)->shown) return;
    MeasuredPhotograph& photo = **slot;
    // The resampling is kept while the film's millimetres stay (a turn of the crystal).
    const FilmMillimetres film = FilmMillimetresOf(method, Experiment.Settings, Simulation.Options);
    const FilmMillimetres& kept = photo.on_film_for;
    // The three film values are compared exactly; any change of origin or scale resamples the
    // whole image.
    if (photo.on_film.empty() || kept.origin_x != film.origin_x || kept.origin_y != film.origin_y ||
        kept.pixels_per_mm != film.pixels_per_mm) {
        photo.on_film = PhotographOnFilm(photo.image, photo.placement, film);
        photo.on_film_for = film;
    }
    DrawResampledPhotograph(canvas, Simulation.PostScript, photo.on_film, photo.contrast,
                            Simulation.Options.ReverseColours);
}

} // namespace lambro
