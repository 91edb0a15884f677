/*
 * Takes the batch options into the program-wide records (Simulation, ProfileBuffer, Experiment)
 * and can load a measured photograph for the method. It then draws the method's screen on a canvas
 * of its own and merges the results of the exports, PNG and PDF into one PatternReport.
 * RunBatchPattern reads the state that ApplyBatchOptions leaves, so the options must be applied
 * first. BatchInputNames and BatchOutputNames list the files a run reads and writes, so the two
 * lists can be compared before anything is written.
 */
#include "shell/batch_pattern_run.h"

#include "crystal/anomalous_dispersion.h"
#include "diffraction/intensity_model.h"

#include "crystal/form_factors.h"
#include "crystal/space_group_table.h"
#include "diffraction/configuration.h"
#include "output/crystal_report.h"
#include "output/postscript_page.h"
#include "output/powder_exports.h"
#include "output/three_d_file.h"
#include "patterns/pattern_ascii_file.h"
#include "patterns/simulation_frame.h"
#include "platform/canvas.h"
#include "platform/canvas_png.h"
#include "platform/dos_files.h"
#include "platform/platform.h"
#include "state/current_photograph.h"
#include "state/current_turn.h"
#include "state/program_state.h"

#include <filesystem>

namespace lambro {

// Method, pattern options, profile options and powder view are always overwritten; orientation,
// turn and intensity model change only when given, so configured values stay otherwise.
void ApplyBatchOptions(const BatchOptions& options) {
    Simulation.Method = options.method;
    Simulation.Options = options.pattern;
    ProfileBuffer.options = options.profile;
    ProfileBuffer.view.view_mode = options.powder_view;
    // The flag is kept in step with the view mode, true exactly for the diffractogram view.
    ProfileBuffer.view.diffractogram_shown = options.powder_view == PowderViewDiffractogram;
    if (options.orientation) {
        ExperimentSettings& s = Experiment.Settings;
        // Only Laue, precession and Weissenberg have an orientation setting here; for any other
        // method, such as powder, a given orientation is dropped.
        switch (options.method) {
        case LaueMethod: s.laue_orient_s = *options.orientation; break;
        case PrecessionMethod: s.prec_orient_s = *options.orientation; break;
        case WeissenbergMethod: s.weiss_orient_s = *options.orientation; break;
        default: break;
        }
    }
    // A method whose TurnOfMethod gives null has no turn, and the option is then unused; the three
    // values go to TurnOfAngles in their given order.
    if (options.turn)
        if (Matrix3* turn = TurnOfMethod(options.method))
            *turn = TurnOfAngles((*options.turn)[0], (*options.turn)[1], (*options.turn)[2]);
    if (options.intensities) Experiment.Model = *options.intensities;
}

Outcome LoadBatchPhotograph(const BatchOptions& options) {
    // An empty name means no photograph: success, with no placement built.
    if (options.photo_file.empty()) return Succeeded();
    PlacementChoice placement;
    placement.pixel_mm = options.photo_pixel;
    // Without a centre, centre_x and centre_y keep the values PlacementChoice starts with.
    if (options.photo_centre) {
        placement.centre_x = (*options.photo_centre)[0];
        placement.centre_y = (*options.photo_centre)[1];
    }
    // The absolute path is the one read; the name as typed goes alongside.
    return LoadPhotograph(options.method, std::filesystem::absolute(options.photo_file).string(),
                          options.photo_file, placement);
}

PatternReport RunBatchPattern(const BatchOptions& options) {
    ResetPalette();
    Canvas canvas = MakeCanvas(ScreenWidth, ScreenHeight);
    DrawTitleBar(canvas);
    DrawPatternScreen(canvas);
    // The report from drawing is the base; each export below is added to it with AddReport.
    PatternReport report = RunCurrentPattern(canvas);
    // The diffractogram writes its page on request on the screen; the batch always asks.
    if (options.method == PowderMethod && options.powder_view == PowderViewDiffractogram)
        AddReport(report, WritePatternExport(PatternExport::DiffractogramPage));
    // Each export is asked for on its own, and failures collect in the report without stopping the
    // exports after them.
    if (options.ppf) AddReport(report, WritePatternExport(PatternExport::Ppf));
    if (options.two_theta_lines)
        AddReport(report, WritePatternExport(PatternExport::TwoThetaLines));
    if (options.two_theta_profile)
        AddReport(report, WritePatternExport(PatternExport::TwoThetaProfile));
    // The PNG is taken from the canvas after all the drawing above, so it holds the finished
    // screen.
    if (!options.png_file.empty())
        AddReport(report,
                  WriteCanvasPicture(canvas, std::filesystem::absolute(options.png_file).string(),
                                     options.png_file));
    if (!options.pdf_file.empty()) {
        // The PDF result is merged by hand: its failures are copied over, and its typed name is
        // recorded only when it succeeded.
        const PatternReport pdf =
            WriteCurrentPagePdf(std::filesystem::absolute(options.pdf_file).string());
        // The page was written above already; the document is named as it was typed.
        for (const std::string& failure : pdf.failures) report.failures.push_back(failure);
        if (pdf.ok()) report.written.push_back(options.pdf_file);
    }
    return report;
}

// The first seven names are always listed; the photograph and the observed file are added only
// when named, so a run with both gives nine.
std::vector<std::string> BatchInputNames(const BatchOptions& options,
                                         const std::string& cellFileName) {
    std::vector<std::string> names = {cellFileName,       SpaceGroupTableFile, FormFactorTableFile,
                                      ConfigurationFile,  PpfPathFile,         IntensityModelFile,
                                      DispersionTableFile};
    if (!options.photo_file.empty()) names.push_back(options.photo_file);
    if (!options.observed_file.empty()) names.push_back(options.observed_file);
    return names;
}

std::vector<std::string> BatchOutputNames(const BatchOptions& options,
                                          const std::string& cellFileName) {
    // The report, the 3D-file and the default page under PS are always written; for example, a
    // powder run with --ppf and a PNG lists six names.
    std::vector<std::string> names = {ReportPathFor(cellFileName), ThreeDFilePath(cellFileName),
                                      std::string("PS\\") + DefaultPageName};
    // Only Laue and powder write the pattern ASCII file.
    if (options.method == LaueMethod || options.method == PowderMethod)
        names.push_back(PatternAsciiFile);
    if (options.ppf) names.push_back(PpfFilePath(cellFileName));
    if (options.two_theta_lines) names.push_back(TwoThetaLinePath(cellFileName));
    if (options.two_theta_profile) names.push_back(TwoThetaProfilePath(cellFileName));
    if (!options.png_file.empty()) names.push_back(options.png_file);
    if (!options.pdf_file.empty()) names.push_back(options.pdf_file);
    return names;
}

} // namespace lambro
