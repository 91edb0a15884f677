// The program-wide state in six records, one instance each, living for the whole run: the
// current structure, the experiment (settings and reflections), the simulation (method,
// pattern options, spots, PostScript page), the powder views, the measurement held against
// the diffractogram and the screens. Every default
// is written once, in the record; ResetProgramState gives every record its start-up value.
// Only the screens, the start-up and the batch read these; computations take arguments.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/postscript_writer.h"
#include "crystal/anomalous_dispersion.h"
#include "crystal/form_factors.h"
#include "crystal/space_group_table.h"
#include "crystal/structure_record.h"
#include "diffraction/configuration.h"
#include "diffraction/crystal_turn.h"
#include "diffraction/diffraction_method.h"
#include "diffraction/experiment_settings.h"
#include "diffraction/intensity_model.h"
#include "diffraction/radiation.h"
#include "diffraction/reflection.h"
#include "output/postscript_page.h"
#include "patterns/film_photograph.h"
#include "patterns/measured_pattern.h"
#include "patterns/pattern_options.h"
#include "patterns/profile_buffer.h"
#include "patterns/profile_fit.h"
#include "patterns/spot_list.h"
#include "state/derived_keys.h"

namespace lambro {

// The current structure; all empty while no cell file is loaded.
struct StructureState {
    std::string CellFileName; // "CELL\" + name; "" while none is loaded
    std::optional<CrystalStructure> Structure;
    AtomList AsymmetricAtoms;                     // atoms of the cell file, newest first
    AtomList CellAtoms;                           // all atoms of the unit cell, newest first
    SpaceGroupInfo SpaceGroup;                    // setting 1 at start-up
    std::vector<std::string> SpaceGroupOperators; // operator lines as the table lists them
    FormFactorTable FormFactors;                  // masses and coefficients of the elements
    std::string ReportPath;                       // the crystal report, "REPORT\" + name + "out"
    std::uint64_t Serial = 0; // the load that installed it (NextSerial); 0 while none is loaded
};

// The experiment: the settings of the configuration file (the defaults until it is read)
// and the reflections computed with them.
struct ExperimentState {
    ExperimentSettings Settings = DefaultConfiguration().settings;
    RadiationTable Radiation = DefaultConfiguration().radiation;      // entry 11: the user's
    MethodWavelengths Wavelength = DefaultConfiguration().wavelength; // per method 2..5
    // The reflections, what they were computed from (none: not computed since the last reset
    // or the structure went) and the number of that computation (NextSerial).
    ReflectionList Reflections;
    std::optional<ReflectionsKey> ReflectionsFrom;
    std::uint64_t ReflectionsSerial = 0;
    // The intensity model (system\lambro.int) and, for the exact one, f' and f'' of the
    // current structure's elements (PrepareCurrentIntensityModel).
    IntensityModel Model = IntensityModel::Classic;
    DispersionTable Dispersion;
};

// The simulation screen: the method shown, the display options, the spots or powder lines
// of the last pattern and the PostScript page being written.
struct SimulationState {
    DiffractionMethod Method = NoMethod; // method of the current simulation
    PatternOptions Options;
    std::string PostScriptFileName = DefaultPageName; // name of the next PostScript output
    std::string AsciiSaveName; // the name last typed for a copy of the pattern ASCII file
    SpotListRecord SpotList;
    // What the powder lines in SpotList were computed from; none while SpotList holds the
    // spots of a photograph or nothing. The line profile of ProfileBuffer likewise.
    std::optional<PowderLinesKey> PowderLinesFrom;
    std::uint64_t PowderLinesSerial = 0;
    std::optional<LineProfileKey> ProfileFrom;
    std::uint64_t ProfileSerial = 0;
    PostScriptWriter PostScript; // the page of the pattern being drawn
    // The steps the crystal of each photograph has been turned by since its orientation text
    // was set, and the step of the turning keys in degrees.
    std::vector<TurnStep> LaueTurnSteps, PrecessionTurnSteps, WeissenbergTurnSteps;
    float TurnStepDegrees = 1.0f;
    // The measured photograph under the spots of each photograph, until the program ends
    // (never saved): a Laue photograph belongs under Laue spots only, with its own scale.
    std::optional<MeasuredPhotograph> LauePhotograph, PrecessionPhotograph, WeissenbergPhotograph;
};

// The measured powder pattern held against the diffractogram: one per program run, loaded by
// the user (the screen's "Load" or lambro-batch --observed), never saved. A file that cannot
// be used leaves the one before.
struct MeasurementState {
    std::optional<MeasuredPattern> Pattern;
    bool Shown = true;        // the screen's "Hide" / "Show"
    std::uint64_t Serial = 0; // the load (NextSerial)
    ProfileFit Fit;           // of ProfileBuffer.profile, computed from FitFrom
    std::optional<FitKey> FitFrom;
};

constexpr int MaxListedFiles = 150;

// What the screens keep between their runs.
struct ScreenState {
    std::string CommandLineCellName; // the first command-line argument, kept whole; "" none
    int ChooserCounter = 0;          // how often the file chooser has run
    // Anode chosen last in any anode box of the settings dialog: 1-11 in the order of the
    // radiation table; 0 until the first click. Not saved.
    int AnodeChoice = 0;
    // The names of the last file search (file chooser and file list), without directory;
    // the program's numbering 1..CellFileCount maps onto index number - 1.
    std::array<std::string, MaxListedFiles> CellFileList;
    int CellFileCount = 0;
};

extern StructureState Crystal;
extern ExperimentState Experiment;
extern SimulationState Simulation;
extern ProfileBufferRecord ProfileBuffer; // the powder views, allocated once for the run
extern MeasurementState Measurement;
extern ScreenState Screens;

// Takes over what reading the configuration gave: Settings, Radiation and Wavelength.
void ApplyConfiguration(const Configuration& config);

// Gives every record its start-up value, and the random numbers their seed 0.
void ResetProgramState();

} // namespace lambro
