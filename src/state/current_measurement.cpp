#include "state/current_measurement.h"

#include "patterns/measured_file.h"
#include "patterns/profile_fit.h"
#include "state/program_state.h"

namespace lambro {

Outcome LoadCurrentMeasurement(const std::string& hostPath, const std::string& shownName,
                               const std::string& format) {
    MeasuredPattern read;
    if (Outcome outcome = ReadMeasuredFile(hostPath, shownName, format, read); !outcome.ok())
        return outcome;
    Measurement.Pattern = std::move(read);
    Measurement.Shown = true;
    RefitCurrentMeasurement();
    return Succeeded();
}

void RefitCurrentMeasurement() {
    if (Measurement.Pattern)
        Measurement.Fit = FitProfile(ProfileBuffer.profile, *Measurement.Pattern);
}

MeasuredOverlay CurrentOverlay() {
    if (!Measurement.Pattern || !Measurement.Shown) return {};
    return {&*Measurement.Pattern, &Measurement.Fit};
}

MeasurementPanelTexts CurrentMeasurementPanel() {
    MeasurementPanelTexts panel;
    panel.loaded = Measurement.Pattern.has_value();
    panel.shown = Measurement.Shown;
    if (!panel.loaded) return panel;
    panel.lines.push_back(Measurement.Pattern->name);
    if (Measurement.Fit.ok)
        for (const std::string& text : FitTexts(Measurement.Fit)) panel.lines.push_back(text);
    else
        panel.lines.push_back(Measurement.Fit.points < 4 ? "no overlap: no fit"
                                                         : "flat profile: no fit");
    return panel;
}

} // namespace lambro
