// lambro-batch: the reflections of a cell file without a window, for scripts. Works in the
// current directory like lambro: loads the cell file as lambro's command-line argument does,
// computes the reflections of one method with the configured settings, and writes the
// crystal report with the reflections appended, the 3D-file and the method's pattern files
// (page, pattern file, exports, PNG): all of them or, when anything fails, none.
#include "base/run_file_names.h"
#include "base/text_format.h"
#include "crystal/form_factors.h"
#include "crystal/space_group_table.h"
#include "crystal/structure_loader.h"
#include "diffraction/configuration.h"
#include "diffraction/diffraction_method.h"
#include "diffraction/intensity_model.h"
#include "diffraction/reflections.h"
#include "output/crystal_report.h"
#include "output/reflection_report.h"
#include "output/three_d_file.h"
#include "patterns/profile_fit.h"
#include "platform/dos_files.h"
#include "platform/temporary_files.h"
#include "platform/worker_processes.h"
#include "shell/batch_list.h"
#include "shell/batch_options.h"
#include "shell/batch_pattern_run.h"
#include "shell/batch_progress.h"
#include "shell/batch_timings.h"
#include "shell/cif_command.h"
#include "state/current_measurement.h"
#include "state/current_reflections.h"
#include "state/current_structure.h"
#include "state/program_state.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

using namespace lambro;

namespace {

// A line of the program on standard error, as a terminal line (TerminalLine).
void Say(const std::string& message) {
    std::fprintf(stderr, "lambro-batch: %s\n", TerminalLine(message).c_str());
}

int Fail(const std::string& message) {
    Say(message);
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

// The run of one structure; the files it writes are held in outputs until every one of them
// is complete, and put in place when it is this structure's turn (AwaitWorkerTurn).
int RunStructure(const BatchOptions& options, bool timed, FileGroup& outputs) {
    BatchTimings timings = StartBatchTimings(timed);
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
                                          BatchInputNames(options, cellFileName));
        !apart.ok())
        return Fail(apart.failure);
    // The measurement is read before anything is computed: a file that cannot be used ends
    // the run with nothing written.
    if (!options.observed_file.empty())
        if (Outcome read =
                LoadCurrentMeasurement(std::filesystem::absolute(options.observed_file).string(),
                                       options.observed_file, options.observed_format);
            !read.ok())
            return Fail(read.failure);

    BatchProgress progress(StandardErrorIsTerminal());
    auto step = [&](const std::string& what) { progress.Step(what); };
    auto fail = [&](const std::string& message) {
        progress.Stop();
        return Fail(message);
    };
    step("Loading " + cellFileName);
    LoadedStructure loaded;
    if (Outcome read = LoadCellFile(cellFileName, loaded, {step, {}}); !read.ok())
        return fail(cellFileName + ": " + read.failure);
    EndPhase(timings, "structure");
    if (Outcome report = InstallStructure(std::move(loaded)); !report.ok())
        return fail(report.failure);
    EndPhase(timings, "crystal report " + Crystal.ReportPath);

    // The options are in place before the reflections are computed: the orientation decides
    // which reflections the precession and Weissenberg photographs need.
    ApplyBatchOptions(options);
    if (Outcome photo = LoadBatchPhotograph(options); !photo.ok()) return fail(photo.failure);
    ReflectionProgress reflectionSteps;
    reflectionSteps.show_status = step;
    if (Outcome updated = UpdateCurrentReflections(reflectionSteps); !updated.ok())
        return fail(updated.failure);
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
    if (PatternReport report = WritePatternExport(PatternExport::ReflectionReport); !report.ok())
        return fail(report.failures.front());
    EndPhase(timings, "reflection report " + Crystal.ReportPath);
    std::string threeD = ThreeDFilePath(Crystal.CellFileName);
    step("Writing " + threeD);
    if (PatternReport report = WritePatternExport(PatternExport::ThreeDFile); !report.ok())
        return fail(report.failures.front());
    EndPhase(timings, "3D-file " + threeD);

    // The view as the screen draws it, its page and pattern file, the exports and the PNG.
    step("Drawing the pattern");
    const PatternReport pattern = RunBatchPattern(options);
    EndPhase(timings, "pattern, page, pattern file and exports");
    progress.Stop();
    for (const std::string& note : pattern.notes) Say(note);
    if (!pattern.ok()) {
        for (const std::string& failure : pattern.failures) Fail(failure);
        return 1;
    }

    // Every file of the run takes its place now, together, or none does; among several
    // structures, when every earlier one has ended.
    HoldWrites(nullptr);
    if (!AwaitWorkerTurn()) return Fail(Crystal.CellFileName + ": the run was ended");
    std::string failed;
    if (!CommitFileGroup(outputs, failed)) return Fail(failed + " could not be written");
    EndPhase(timings, "files put in place");
    std::string files = Crystal.ReportPath + ", " + threeD;
    for (const std::string& file : pattern.written) files += ", " + file;
    std::printf("%s: %s, %zu reflections; written %s\n", Crystal.CellFileName.c_str(),
                ReportMethodName(method).c_str(), Experiment.Reflections.size(), files.c_str());
    if (Measurement.Pattern) {
        if (const ProfileFit& fit = CurrentFit(); fit.ok)
            std::printf("%s\n", FitSummaryLine(fit).c_str());
        else
            Say(fit.failure);
    }
    PrintBatchTimings(timings, stderr, Experiment.Reflections.size(), Crystal.CellAtoms.size(),
                      reflectionSeconds);
    return 0;
}

// One structure, in this process.
int RunOne(const BatchOptions& options, bool timed) {
    FileGroup outputs;
    int status;
    try {
        status = RunStructure(options, timed, outputs);
    } catch (const std::exception& error) {
        status = Fail(error.what());
    }
    // A run that fails leaves every file as it was.
    HoldWrites(nullptr);
    DiscardFileGroup(outputs);
    return status;
}

// Several structures in worker processes, each worker running structure after structure
// (RunStructure starts from the program state reset). Processes rather than threads: the
// program state is one set of program-wide records, which a forked worker has to itself
// without a change to any room that reads it; a structure that fails in any way (a fatal stop,
// a crash, a signal) ends its worker and its own run only; each structure's standard output
// and error come back whole and are printed in the order the structures were given; and the
// structures put their files in place in that order too, so that the files they share (the
// page, the pattern file, the PNG) end as the runs one by one leave them. A structure that
// finished early waits for its turn with its files held in temporaries, which the ending
// signals remove as in one run.
int RunMany(const BatchList& list, bool timed) {
    if (Outcome apart = CheckStructuresApart(list); !apart.ok()) return Fail(apart.failure);
    const int jobs = list.jobs > 0 ? list.jobs : AvailableProcessors();
    // The tables every structure reads are read here once, and each worker has them.
    KeepTableReads();
    (void)ReadTableLines(SpaceGroupTableFile);
    (void)ReadTableLines(FormFactorTableFile);
    std::vector<std::string> failed;
    std::size_t reported = 0;
    std::string broken;
    const bool ran = RunInWorkers(
        list.runs.size(), jobs, [&](std::size_t i) { return RunOne(list.runs[i], timed); },
        [&](std::size_t i, const WorkerResult& result) {
            std::fwrite(result.err.data(), 1, result.err.size(), stderr);
            std::fflush(stderr);
            std::fwrite(result.out.data(), 1, result.out.size(), stdout);
            std::fflush(stdout);
            if (result.signal != 0)
                Fail(list.names[i] + ": the run was ended by signal " +
                     std::to_string(result.signal));
            if (result.status != 0) failed.push_back(list.names[i]);
            ++reported;
        },
        broken);
    // Structures that could not be started count as failed.
    for (std::size_t i = reported; i < list.runs.size(); ++i) failed.push_back(list.names[i]);
    if (!ran) Fail(broken);
    if (failed.empty()) return 0;
    std::string names;
    for (const std::string& name : failed) names += (names.empty() ? "" : ", ") + name;
    Fail(std::to_string(failed.size()) + " of " + std::to_string(list.runs.size()) +
         " structures failed: " + names);
    return 1;
}

int Run(std::vector<std::string> args) {
    // --timings, anywhere: the time of each phase on standard error.
    const bool timed = std::erase(args, std::string("--timings")) > 0;
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(BatchUsage, stdout);
        return 0;
    }
    if (!args.empty() && args[0] == "--import-cif") return RunImportCifCommand(args);
    BatchList list;
    if (Outcome read = ReadBatchList(args, std::cin, list); !read.ok()) return Fail(read.failure);
    // Temporaries that runs ended by kill -9 or a power loss left here go first.
    RemoveStaleWorkdirTemporaries();
    if (list.runs.size() == 1) return RunOne(list.runs[0], timed);
    return RunMany(list, timed);
}

} // namespace

int main(int argc, char** argv) {
    // A file-size limit makes a write fail (and the run report it) instead of ending the run.
    std::signal(SIGXFSZ, SIG_IGN);
    // A run ended by SIGINT, SIGTERM or SIGHUP leaves no temporary behind.
    RemoveTemporariesOnSignals();
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
}
