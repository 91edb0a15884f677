#include "state/program_state.h"

#include "patterns/profile_buffer.h"

namespace lambro {

std::string CellFileName;
std::optional<CrystalStructure> Structure;
AtomList AsymmetricAtoms;
AtomList CellAtoms;
SpaceGroupInfo SpaceGroup;
std::vector<std::string> SpaceGroupOperators;
FormFactorTable FormFactors;
std::string ReportPath;

ReflectionList Reflections;
bool ReflectionsValid = false;
DiffractionMethod Method = NoMethod;
DiffractionMethod LastMethod = NoMethod;

ExperimentSettings Settings;
RadiationTable Radiation = MakeRadiationTable(0, 0, 0);
MethodWavelengths Wavelength{};

bool LaueTransmission = true;
bool DebyeSymmetric = true;
bool WeissenbergNormal = true;
std::string PostScriptFileName = "diff_sim.ps";
float PatternZoom = 1.0f;
bool MirrorPattern = false;
bool ReverseColours = false;
int PatternColour = 15;

int ChooserCounter = 0;
int AnodeChoice = 0;
bool PowderLinesValid = false;

void ApplyConfiguration(const Configuration& config) {
    Settings = config.settings;
    Radiation = config.radiation;
    Wavelength = config.wavelength;
}

void ResetProgramState() {
    // Crystal structure: none loaded.
    CellFileName.clear();
    Structure.reset();
    AsymmetricAtoms.clear();
    CellAtoms.clear();
    SpaceGroup = SpaceGroupInfo{}; // setting 1
    SpaceGroupOperators.clear();
    FormFactors = FormFactorTable{};
    ReportPath.clear();

    // Reflections: none computed.
    Reflections.clear();
    ReflectionsValid = false;
    Method = NoMethod;
    LastMethod = NoMethod;

    // Experiment settings: the defaults, until the configuration is read.
    Settings = DefaultExperimentSettings();
    Radiation = MakeRadiationTable(Settings.user_ka1, Settings.user_ka2, Settings.user_ratio);
    Wavelength = MethodWavelengths{};
    SetWavelengths(Wavelength, Radiation, Settings);

    // Pattern options.
    LaueTransmission = true;
    DebyeSymmetric = true;
    WeissenbergNormal = true;
    PostScriptFileName = "diff_sim.ps";
    PatternZoom = 1.0f;
    MirrorPattern = false;
    ReverseColours = false;
    PatternColour = 15;

    // Screens.
    ChooserCounter = 0;
    AnodeChoice = 0;
    PowderLinesValid = false;

    // The powder views.
    ResetProfileBuffer();
}

} // namespace lambro
