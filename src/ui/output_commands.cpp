#include "ui/output_commands.h"

#include "base/outcome.h"
#include "base/text_format.h"
#include "diffraction/diffraction_method.h"
#include "output/powder_exports.h"
#include "output/reflection_report.h"
#include "output/three_d_file.h"
#include "state/current_reflections.h"
#include "state/program_state.h"
#include "ui/input_fields.h"
#include "ui/message_boxes.h"
#include "ui/pattern_views.h"
#include "ui/postscript_dialog.h"
#include "ui/powder_view_state.h"
#include "ui/text_files.h"

#include <functional>
#include <string>

namespace lambro {

namespace {

// Runs a file write under its status box; a failure is named once the box is
// gone.
void WriteUnderStatus(const std::string& status, const std::function<Outcome()>& write) {
    ShowStatus(status);
    const Outcome outcome = write();
    HideStatus();
    if (!outcome.ok()) ShowError(outcome.failure);
}

// The profile of the PPF and 2TP files is computed from the powder lines while
// the display shows Lines; lines out of date are computed first, as the profile
// computation does.
void PowderLinesForProfile() {
    if (ProfileBuffer.profile_display == 0 && !Simulation.PowderLinesValid)
        ComputeCurrentPowderLines();
}

// "ASCII": the pattern ASCII file copied under the name typed (".ASC" appended
// to a name without "ASC"); the file's own name copies nothing.
void SaveAsciiCopy() {
    std::string& name = Simulation.AsciiSaveName;
    AskText("save as (*.asc): ", "DIFF_SIM.ASC", name, 255);
    if (NeedsExtension(name, "ASC")) name += ".ASC";
    if (UpperText(name) != "DIFF_SIM.ASC") CopyTextFile("ASCII\\DIFF_SIM.ASC", "ASCII\\" + name);
    ShowDone();
}

} // namespace

void OutputCommand(int code) {
    const std::string& cell = Crystal.CellFileName;
    switch (code) {
    case 71:
        if (Simulation.Method == PowderMethod && ProfileBuffer.diffractogram_shown)
            WriteDiffractogramPage();
        PostScriptDialog();
        break;
    case 72:
        WriteUnderStatus("Writing Report !", [] {
            return AppendReflectionReport(Crystal.ReportPath, Experiment.Reflections,
                                          Simulation.Method, CurrentReflectionWavelength());
        });
        break;
    case 73:
        WriteUnderStatus("Creating 3D-File: " + ThreeDFilePath(cell), [&] {
            static const CrystalStructure none;
            return Write3dFile(cell, Crystal.Structure ? *Crystal.Structure : none,
                               Experiment.Reflections);
        });
        break;
    case 74: SaveAsciiCopy(); break;
    case 75:
        PowderLinesForProfile();
        WriteUnderStatus("writing *.PPF file ... ",
                         [&] { return WritePpfFile(Simulation.SpotList, ProfileBuffer, cell); });
        break;
    case 76:
        WriteUnderStatus("writing  ASCII\\*.2TL  ... ",
                         [&] { return Write2tlFile(Simulation.SpotList, cell); });
        break;
    case 77:
        PowderLinesForProfile();
        WriteUnderStatus("writing  ASCII\\*.2TP  ... ",
                         [&] { return Write2tpFile(Simulation.SpotList, ProfileBuffer, cell); });
        break;
    default: break; // 78 "cancel", 79 below it
    }
}

} // namespace lambro
