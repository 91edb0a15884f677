/*
 * Loads a measured pattern into Measurement and keeps its fit to ProfileBuffer.profile up to date.
 * The fit is cached under a key of the profile serial and the measurement serial.
 * UpdateCurrentFit, CurrentFit, CurrentOverlay and CurrentMeasurementPanel all go through that
 * cache, so refitting happens only after a new load or a new profile.
 */
#include "state/current_measurement.h"

#include "patterns/measured_file.h"
#include "patterns/profile_fit.h"
#include "state/program_state.h"

namespace lambro {

Outcome LoadCurrentMeasurement(const std::string& hostPath, const std::string& shownName,
                               const std::string& format) {
    // The file is read into a local first, so a failed read leaves the previous measurement in
    // place.
    MeasuredPattern read;
    if (Outcome outcome = ReadMeasuredFile(hostPath, shownName, format, read); !outcome.ok())
        return outcome;
    Measurement.Pattern = std::move(read);
    Measurement.Shown = true;
    // A fresh serial changes the fit key, so even reloading the same file refits it on the next
    // line.
    Measurement.Serial = NextSerial();
    UpdateCurrentFit();
    return Succeeded();
}

void UpdateCurrentFit() {
    if (!Measurement.Pattern) return;
    const FitKey key{Simulation.ProfileSerial, Measurement.Serial};
    if (Measurement.FitFrom == key) return;
    Measurement.Fit = FitProfile(ProfileBuffer.profile, *Measurement.Pattern);
    Measurement.FitFrom = key;
}

const ProfileFit& CurrentFit() {
    UpdateCurrentFit();
    return Measurement.Fit;
}

MeasuredOverlay CurrentOverlay() {
    if (!Measurement.Pattern || !Measurement.Shown) return {};
    // The overlay holds addresses inside Measurement rather than copies.
    return {&*Measurement.Pattern, &CurrentFit()};
}

MeasurementPanelTexts CurrentMeasurementPanel() {
    MeasurementPanelTexts panel;
    panel.loaded = Measurement.Pattern.has_value();
    panel.shown = Measurement.Shown;
    if (!panel.loaded) return panel;
    panel.lines.push_back(Measurement.Pattern->name);
    const ProfileFit& fit = CurrentFit();
    // A failed fit yields one line. Any reason other than no overlap or no positive scale reads as
    // a flat profile.
    if (fit.ok)
        for (const std::string& text : FitTexts(fit)) panel.lines.push_back(text);
    else
        panel.lines.push_back(fit.why == NoFit::NoOverlap         ? "no overlap: no fit"
                              : fit.why == NoFit::NoPositiveScale ? "negative scale: no fit"
                                                                  : "flat profile: no fit");
    return panel;
}

} // namespace lambro
