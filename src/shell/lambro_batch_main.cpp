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
#include "shell/batch_timings.h"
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

const char* Usage =
    "Usage: lambro-batch CELL [laue|powder|weissenberg|precession] [--timings]\n"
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
    "appended, and the 3D-file DIFF\\<name>.hkl (h, k, l, |F| of every reflection); prints\n"
    "one line naming the cell file, the method, the number of reflections and the files.\n"
    "Exit status 0 on success; on any error the message goes to standard error, the exit\n"
    "status is 1 and no file is written.\n"
    "\n"
    "  --timings  prints on standard error the seconds of each phase (start-up with the\n"
    "             processor time before the program's own code, structure, crystal report,\n"
    "             reflections, reflection report, 3D-file) and the line\n"
    "             RESULT n_refl=<reflections listed> atoms=<atoms in the cell> t_sf=<seconds\n"
    "             of the reflection computation>\n";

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

    ResetProgramState();
    ReadSettings();
    EndPhase(timings, "start-up");
    std::string cellFileName = CellFileNameFromArgument(args[0]);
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

    std::printf("%s: %s, %zu reflections; written %s, %s\n", Crystal.CellFileName.c_str(),
                ReportMethodName(Simulation.Method).c_str(), Experiment.Reflections.size(),
                Crystal.ReportPath.c_str(), threeD.c_str());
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
