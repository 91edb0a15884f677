// lambro-batch: the reflections of a cell file without a window, for scripts. Works in the
// current directory like lambro: loads the cell file as lambro's command-line argument does,
// computes the reflections of one method with the configured settings, and writes the
// crystal report with the reflections appended, the 3D-file and the method's pattern files
// (page, pattern file, exports, PNG): all of them or, when anything fails, none.
#include "base/run_file_names.h"
#include "crystal/structure_error.h"
#include "crystal/structure_loader.h"
#include "diffraction/configuration.h"
#include "diffraction/diffraction_method.h"
#include "diffraction/intensity_model.h"
#include "diffraction/reflections.h"
#include "output/crystal_report.h"
#include "output/reflection_report.h"
#include "output/three_d_file.h"
#include "platform/dos_files.h"
#include "platform/temporary_files.h"
#include "shell/batch_options.h"
#include "shell/batch_pattern_run.h"
#include "shell/batch_progress.h"
#include "shell/batch_timings.h"
#include "shell/cif_command.h"
#include "state/current_reflections.h"
#include "state/current_structure.h"
#include "state/program_state.h"

#include <csignal>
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
// never written. Fails when the file holds what the program cannot take.
Outcome ReadSettings(Configuration& config) {
    std::vector<std::string> lines;
    if (!FileExists(ConfigurationFile) || !ReadWholeTextLines(ConfigurationFile, lines))
        lines = DefaultConfigurationLines();
    return ParseConfiguration(lines, config);
}

// The run; the files it writes are held in outputs until every one of them is complete.
int Run(std::vector<std::string> args, FileGroup& outputs) {
    // --timings, anywhere: the time of each phase on standard error.
    BatchTimings timings = StartBatchTimings(std::erase(args, std::string("--timings")) > 0);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(BatchUsage, stdout);
        return 0;
    }
    if (!args.empty() && args[0] == "--import-cif") return RunImportCifCommand(args);
    // Temporaries that runs ended by kill -9 or a power loss left here go first.
    RemoveStaleWorkdirTemporaries();
    BatchOptions options;
    if (Outcome parsed = ParseBatchOptions(args, options); !parsed.ok())
        return Fail(parsed.failure);
    const DiffractionMethod method = options.method;
    // Nothing is written unless every file can be: the output directories come first.
    for (const char* dir : {"REPORT", "DIFF", "PS", "ASCII"})
        if (!DirectoryExists(dir)) return Fail(std::string("directory ") + dir + " does not exist");
    HoldWrites(&outputs);

    ResetProgramState();
    Configuration config;
    if (Outcome read = ReadSettings(config); !read.ok()) return Fail(read.failure);
    ApplyConfiguration(config);
    if (Outcome read = ReadIntensityModel(Experiment.Model); !read.ok()) return Fail(read.failure);
    EndPhase(timings, "start-up");
    const std::string cellFileName = CellFileNameFromArgument(options.cell);
    // No output may destroy an input of the run or another of its outputs.
    if (Outcome apart = CheckRunFileNames(BatchOutputNames(options, cellFileName),
                                          BatchInputNames(cellFileName));
        !apart.ok())
        return Fail(apart.failure);

    BatchProgress progress(StandardErrorIsTerminal());
    auto step = [&](const std::string& what) { progress.Step(what); };
    auto fail = [&](const std::string& message) {
        progress.Stop();
        return Fail(message);
    };
    step("Loading " + cellFileName);
    LoadedStructure loaded;
    try {
        loaded = LoadStructure(cellFileName, {step, {}});
    } catch (const StructureError& error) {
        return fail(cellFileName + ": " + error.what());
    }
    EndPhase(timings, "structure");
    if (Outcome report = InstallStructure(std::move(loaded)); !report.ok())
        return fail(report.failure);
    EndPhase(timings, "crystal report " + Crystal.ReportPath);

    // The options are in place before the reflections are computed: the orientation decides
    // which reflections the precession and Weissenberg photographs need.
    ApplyBatchOptions(options);
    if (Outcome prepared = PrepareCurrentIntensityModel(); !prepared.ok())
        return fail(prepared.failure);
    ReflectionProgress reflectionSteps;
    reflectionSteps.show_status = step;
    ComputeCurrentReflections(reflectionSteps);
    Simulation.LastMethod = method; // the reflections just computed are the method's
    double reflectionSeconds = EndPhase(timings, "reflections");
    // Each reflection takes a line of the reflection report and one of the 3D-file: about
    // 96 bytes (16.6 million reflections write 1.6 GB). A run past a gigabyte says so first.
    if (const double bytes = 96.0 * static_cast<double>(Experiment.Reflections.size());
        bytes > 1e9) {
        progress.Stop();
        std::fprintf(stderr, "lambro-batch: %zu reflections: the run writes about %.1f GB\n",
                     Experiment.Reflections.size(), bytes / 1e9);
    }
    step("Writing " + Crystal.ReportPath);
    if (Outcome appended =
            AppendReflectionReport(Crystal.ReportPath, Experiment.Reflections, Simulation.Method,
                                   CurrentReflectionWavelength(), CurrentIntensitySettings());
        !appended.ok())
        return fail(appended.failure);
    EndPhase(timings, "reflection report " + Crystal.ReportPath);
    std::string threeD = ThreeDFilePath(Crystal.CellFileName);
    step("Writing " + threeD);
    if (Outcome written =
            Write3dFile(Crystal.CellFileName, *Crystal.Structure, Experiment.Reflections);
        !written.ok())
        return fail(written.failure);
    EndPhase(timings, "3D-file " + threeD);

    // The view as the screen draws it, its page and pattern file, the exports and the PNG.
    step("Drawing the pattern");
    const PatternReport pattern = RunBatchPattern(options);
    EndPhase(timings, "pattern, page, pattern file and exports");
    progress.Stop();
    for (const std::string& note : pattern.notes)
        std::fprintf(stderr, "lambro-batch: %s\n", note.c_str());
    if (!pattern.ok()) {
        for (const std::string& failure : pattern.failures) Fail(failure);
        return 1;
    }

    // Every file of the run takes its place now, together, or none does.
    HoldWrites(nullptr);
    std::string failed;
    if (!CommitFileGroup(outputs, failed)) return Fail(failed + " could not be written");
    EndPhase(timings, "files put in place");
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
    // A file-size limit makes a write fail (and the run report it) instead of ending the run.
    std::signal(SIGXFSZ, SIG_IGN);
    // A run ended by SIGINT, SIGTERM or SIGHUP leaves no temporary behind.
    RemoveTemporariesOnSignals();
    std::vector<std::string> args(argv + 1, argv + argc);
    FileGroup outputs;
    int status;
    try {
        status = Run(args, outputs);
    } catch (const std::exception& error) {
        status = Fail(error.what());
    }
    // A run that fails leaves every file as it was.
    HoldWrites(nullptr);
    DiscardFileGroup(outputs);
    return status;
}
