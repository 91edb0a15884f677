// lambro-batch: the reflections of a cell file without a window, for scripts. Works in the
// current directory like lambro: loads the cell file as lambro's command-line argument does
// (which writes the crystal report), computes the reflections of one method with the
// configured settings, appends them to the report and writes the 3D-file.
#include "base/fatal_stop.h"
#include "crystal/structure_error.h"
#include "diffraction/configuration.h"
#include "output/reflection_report.h"
#include "output/three_d_file.h"
#include "platform/dos_files.h"
#include "shell/batch_options.h"
#include "shell/batch_pattern_run.h"
#include "shell/batch_timings.h"
#include "shell/cif_command.h"
#include "state/current_reflections.h"
#include "state/current_structure.h"
#include "state/program_state.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

using namespace lambro;

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "lambro-batch: %s\n", message.c_str());
    return 1;
}

bool DirectoryExists(const std::string& dosName) {
    std::error_code ec;
    return std::filesystem::is_directory(HostPath(dosName), ec);
}

// The settings of the configuration file, or the defaults when there is none; the file is
// never written.
void ReadSettings() {
    std::vector<std::string> lines;
    if (!FileExists(ConfigurationFile) || !ReadTextLines(ConfigurationFile, lines))
        lines = DefaultConfigurationLines();
    ApplyConfiguration(ParseConfiguration(lines));
}

int Run(std::vector<std::string> args) {
    // --timings, anywhere: the time of each phase on standard error.
    BatchTimings timings = StartBatchTimings(std::erase(args, std::string("--timings")) > 0);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(BatchUsage, stdout);
        return 0;
    }
    if (!args.empty() && args[0] == "--import-cif") return RunImportCifCommand(args);
    BatchOptions options;
    if (Outcome parsed = ParseBatchOptions(args, options); !parsed.ok())
        return Fail(parsed.failure);
    const DiffractionMethod method = options.method;
    // Nothing is written unless every file can be: the output directories come first.
    for (const char* dir : {"REPORT", "DIFF", "PS", "ASCII"})
        if (!DirectoryExists(dir)) return Fail(std::string("directory ") + dir + " does not exist");

    ResetProgramState();
    ReadSettings();
    EndPhase(timings, "start-up");
    std::string cellFileName = CellFileNameFromArgument(options.cell);
    LoadedStructure loaded;
    try {
        loaded = LoadStructure(cellFileName);
    } catch (const StructureError& error) {
        return Fail(cellFileName + ": " + error.what());
    }
    EndPhase(timings, "structure");
    InstallStructure(std::move(loaded)); // writes the crystal report
    EndPhase(timings, "crystal report " + Crystal.ReportPath);
    if (!FileExists(Crystal.ReportPath)) return Fail(Crystal.ReportPath + " could not be written");

    Simulation.Method = method;
    ComputeCurrentReflections();
    double reflectionSeconds = EndPhase(timings, "reflections");
    if (Outcome appended = AppendReflectionReport(Crystal.ReportPath, Experiment.Reflections,
                                                  Simulation.Method, CurrentReflectionWavelength());
        !appended.ok())
        return Fail(appended.failure);
    EndPhase(timings, "reflection report " + Crystal.ReportPath);
    std::string threeD = ThreeDFilePath(Crystal.CellFileName);
    if (Outcome written =
            Write3dFile(Crystal.CellFileName, *Crystal.Structure, Experiment.Reflections);
        !written.ok())
        return Fail(written.failure);
    EndPhase(timings, "3D-file " + threeD);

    // The view as the screen draws it, its page and pattern file, the exports and the PNG.
    ApplyBatchOptions(options);
    Simulation.LastMethod = method; // the reflections just computed are the method's
    const BatchPatternResult pattern = RunBatchPattern(options);
    EndPhase(timings, "pattern, page, pattern file and exports");
    for (const std::string& note : pattern.notes)
        std::fprintf(stderr, "lambro-batch: %s\n", note.c_str());
    if (!pattern.failures.empty()) {
        for (const std::string& failure : pattern.failures) Fail(failure);
        return 1;
    }

    std::string files = Crystal.ReportPath + ", " + threeD;
    for (const std::string& file : pattern.written) files += ", " + file;
    std::printf("%s: %s, %zu reflections; written %s\n", Crystal.CellFileName.c_str(),
                ReportMethodName(method).c_str(), Experiment.Reflections.size(), files.c_str());
    PrintBatchTimings(timings, stderr, Experiment.Reflections.size(), Crystal.CellAtoms.size(),
                      reflectionSeconds);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return Run(args);
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
}
