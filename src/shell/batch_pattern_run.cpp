#include "shell/batch_pattern_run.h"

#include "output/powder_exports.h"
#include "patterns/pattern_ascii_file.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/title_bar.h"
#include "state/program_state.h"
#include "ui/message_boxes.h"
#include "ui/mouse.h"
#include "ui/output_commands.h"
#include "ui/pattern_views.h"
#include "ui/simulation_loop.h"
#include "ui/toolkit.h"

#include <exception>
#include <filesystem>

namespace lambro {

namespace {

// The messages the spot store gives when it is full: a note, not a failure.
bool IsFullStoreMessage(const std::string& message) {
    return message == Simulation.SpotList.full_message && !message.empty();
}

} // namespace

void ApplyBatchOptions(const BatchOptions& options) {
    Simulation.Options = options.pattern;
    ProfileBuffer = options.profile;
    ProfileBuffer.view_mode = options.powder_view;
    ProfileBuffer.diffractogram_shown = options.powder_view == PowderViewDiffractogram;
    if (options.orientation) {
        ExperimentSettings& s = Experiment.Settings;
        switch (options.method) {
        case LaueMethod: s.laue_orient_s = *options.orientation; break;
        case PrecessionMethod: s.prec_orient_s = *options.orientation; break;
        case WeissenbergMethod: s.weiss_orient_s = *options.orientation; break;
        default: break;
        }
    }
}

BatchPatternResult RunBatchPattern(const BatchOptions& options) {
    BatchPatternResult result;
    std::vector<std::string> messages;
    SetErrorSink([&](const std::string& message) { messages.push_back(message); });

    MouseInit();
    InitGraphics();
    DrawTitleBar();
    RunSimulation(options.method, false);
    // The diffractogram writes its page on request on the screen; the batch always asks.
    if (options.method == PowderMethod && options.powder_view == PowderViewDiffractogram)
        WriteDiffractogramPage();
    if (options.method != WeissenbergMethod && options.method != PrecessionMethod)
        result.written.push_back(PatternAsciiFile);
    result.written.push_back("PS\\" + Simulation.PostScriptFileName);

    const std::string& cell = Crystal.CellFileName;
    if (options.ppf) {
        OutputCommand(75);
        result.written.push_back(PpfFilePath(cell));
    }
    if (options.two_theta_lines) {
        OutputCommand(76);
        result.written.push_back("ASCII\\" + PowderExportBase(cell) + "2tl");
    }
    if (options.two_theta_profile) {
        OutputCommand(77);
        result.written.push_back("ASCII\\" + PowderExportBase(cell) + "2tp");
    }
    SetErrorSink({});

    if (!options.png_file.empty()) {
        try {
            SaveScreenshot(std::filesystem::absolute(options.png_file).string());
            result.written.push_back(options.png_file);
        } catch (const std::exception& error) {
            messages.push_back(options.png_file + " cannot be written: " + error.what());
        }
    }
    for (const std::string& m : messages)
        (IsFullStoreMessage(m) ? result.notes : result.failures).push_back(m);
    return result;
}

} // namespace lambro
