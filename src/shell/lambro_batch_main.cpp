// lambro-batch: the reflections of a cell file without a window, for scripts. Works in the
// current directory like lambro: loads the cell file as lambro's command-line argument does,
// computes the reflections of one method with the configured settings, and writes the
// crystal report with the reflections appended and the 3D-file, both or neither.
#include "crystal/structure_error.h"
#include "crystal/structure_loader.h"
#include "diffraction/configuration.h"
#include "diffraction/diffraction_method.h"
#include "diffraction/reflections.h"
#include "output/crystal_report.h"
#include "output/reflection_report.h"
#include "output/three_d_file.h"
#include "platform/dos_files.h"
#include "platform/system_clock.h"
#include "shell/batch_progress.h"
#include "state/current_structure.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

using namespace lambro;

namespace {

const char* Usage =
    "Usage: lambro-batch CELL [laue|powder|weissenberg|precession]\n"
    "\n"
    "Computes the reflections of a crystal structure without a window. Runs in the current\n"
    "directory like lambro and uses the same sub-directories (CELL, SYSTEM, REPORT, DIFF),\n"
    "tables and configuration file SYSTEM\\lambro.cfg, which it reads and never saves\n"
    "(without one it takes the default settings).\n"
    "\n"
    "  CELL    a cell file in CELL, named as on lambro's command line: \".cel\" is appended\n"
    "          unless the name contains it (quartz gives CELL\\quartz.cel)\n"
    "  method  laue, powder (the default), weissenberg or precession\n"
    "\n"
    "Writes the crystal report REPORT\\<name>.out with the reflection data of the method\n"
    "appended, and the 3D-file DIFF\\<name>.hkl (h, k, l, |F| of every reflection), where\n"
    "<name> is the file name of CELL up to its first \".\" (any directory part is dropped);\n"
    "prints one line naming the cell file, the method, the number of reflections and the\n"
    "files. Work that takes longer than a second shows its progress on standard error when\n"
    "that is a terminal.\n"
    "Exit status 0 on success; on any error the message goes to standard error, the exit\n"
    "status is 1 and no file is written or changed.\n";

struct MethodName {
    const char* word;
    DiffractionMethod method;
};
const MethodName Methods[] = {{"laue", LaueMethod},
                              {"powder", PowderMethod},
                              {"weissenberg", WeissenbergMethod},
                              {"precession", PrecessionMethod}};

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

int Run(const std::vector<std::string>& args) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (args.empty() || args.size() > 2 || args[0].empty() || args[0][0] == '-')
        return Fail("expects a cell file and an optional method (see --help)");
    DiffractionMethod method = PowderMethod;
    if (args.size() == 2) {
        method = NoMethod;
        for (const auto& m : Methods)
            if (args[1] == m.word) method = m.method;
        if (method == NoMethod)
            return Fail("unknown method \"" + args[1] +
                        "\": laue, powder, weissenberg or precession");
    }
    // Nothing is written unless every file can be: the output directories come first.
    for (const char* dir : {"REPORT", "DIFF"})
        if (!DirectoryExists(dir)) return Fail(std::string("directory ") + dir + " does not exist");

    Configuration config;
    if (Outcome read = ReadSettings(config); !read.ok()) return Fail(read.failure);
    const std::string cellFileName = CellFileNameFromArgument(args[0]);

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
    const CrystalView crystal{loaded.structure, loaded.cell_atoms, loaded.space_group,
                              loaded.form_factors};
    ReflectionProgress reflectionSteps;
    reflectionSteps.show_status = step;
    const ReflectionList reflections =
        ComputeReflections(crystal, method, config.settings, config.wavelength, reflectionSteps);

    // The crystal report as loading a structure writes it, with the reflection data
    // appended, and the 3D-file: both are written in full before either takes its place,
    // so a run that fails leaves every file as it was.
    const std::string reportPath = ReportPathFor(cellFileName);
    const std::string threeDPath = ThreeDFilePath(cellFileName);
    step("Writing " + reportPath + ", " + threeDPath);
    std::vector<std::string> report = CrystalReportLines(loaded, CurrentDateTime());
    const std::vector<std::string> block = ReflectionReportLines(
        reflections, method, ReflectionWavelength(method, config.settings, config.wavelength));
    report.insert(report.end(), block.begin(), block.end());
    FileGroup files;
    if (!StageTextLines(files, reportPath, report)) {
        DiscardFileGroup(files);
        return fail(reportPath + " could not be written");
    }
    if (!StageTextLines(files, threeDPath, ThreeDFileLines(loaded.structure, reflections))) {
        DiscardFileGroup(files);
        return fail(threeDPath + " could not be written");
    }
    if (std::string failed; !CommitFileGroup(files, failed))
        return fail(failed + " could not be written");
    progress.Stop();

    std::printf("%s: %s, %zu reflections; written %s, %s\n", cellFileName.c_str(),
                ReportMethodName(method).c_str(), reflections.size(), reportPath.c_str(),
                threeDPath.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // A file-size limit makes a write fail (and the run report it) instead of ending the run.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return Run(args);
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
}
