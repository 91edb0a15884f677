/*
 * Validates profile options before use: each value sits in one table with its name, and the table
 * is checked in order. The first value out of its range ends the check with a message naming it.
 * Only when all pass is the window's order tested.
 */
#include "patterns/profile_option_ranges.h"

namespace lambro {

Outcome CheckProfileOptions(const ProfileOptions& o) {
    struct Row {
        const char* what;
        float value;
        ValueRange range;
    };
    const Row rows[] = {
        {"the window start", o.window_start, WindowRange},
        {"the window end", o.window_end, WindowRange},
        {"the height scale", o.height_scale, HeightScaleRange},
        {"the Lorentzian part", o.eta, EtaRange},
        {"the asymmetry parameter", o.asymmetry, AsymmetryRange},
        {"the FWHM", o.fwhm_constant, FwhmRange},
        {"the reference FWHM", o.reference_fwhm, FwhmRange},
        {"the reference angle", o.reference_angle, ReferenceAngleRange},
        {"U", o.u, UvwRange},
        {"V", o.v, UvwRange},
        {"W", o.w, UvwRange},
        {"the label minimum", o.label_minimum, LabelMinimumRange},
    };
    for (const Row& row : rows)
        if (!InRange(row.value, row.range)) return Failed(OutOfRangeMessage(row.what, row.range));
    // Negated, so that equal ends, such as 90 and 90, fail as well.
    if (!(o.window_start < o.window_end)) return Failed("the window must start below its end");
    return Succeeded();
}

} // namespace lambro
