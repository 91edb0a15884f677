// The program-wide state: every global that lives for the whole run, with its start-up
// value in ResetProgramState(). Computations take what they need as arguments; these
// globals are what the screens pass in.
//
// Where a record type and its single instance share one name, the instance has a short
// name of its own:  the SpaceGroupInfo record is SpaceGroup, the FormFactorTable is
// FormFactors, the ExperimentSettings record is Settings, the RadiationTable is Radiation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "crystal/form_factors.h"
#include "crystal/space_group_table.h"
#include "crystal/structure_record.h"
#include "diffraction/configuration.h"
#include "diffraction/diffraction_method.h"
#include "diffraction/experiment_settings.h"
#include "diffraction/radiation.h"
#include "diffraction/reflection.h"

namespace lambro {

// ---- Crystal structure -------------------------------------------------------------
// Path of the current cell file, "CELL\" + name; empty while no structure is loaded.
extern std::string CellFileName;
// The current structure; none while no cell file is loaded.
extern std::optional<CrystalStructure> Structure;
// Atoms of the cell file and all atoms of the unit cell, in list order (newest first).
extern AtomList AsymmetricAtoms;
extern AtomList CellAtoms;
// Table data of the current space group; setting 1 at start-up.
extern SpaceGroupInfo SpaceGroup;
// Operator lines of the current space group, as the table lists them.
extern std::vector<std::string> SpaceGroupOperators;
// Masses and scattering-factor coefficients of the elements of the structure.
extern FormFactorTable FormFactors;
// The crystal report of the current structure ("REPORT\" + name + "out").
extern std::string ReportPath;

// ---- Reflections ---------------------------------------------------------------------
extern ReflectionList Reflections;   // the program's list of reflections
extern bool ReflectionsValid;        // Reflections is up to date for Method
extern DiffractionMethod Method;     // method of the current simulation
extern DiffractionMethod LastMethod; // method of the previous simulation; 0 none

// ---- Experiment settings -------------------------------------------------------------
extern ExperimentSettings Settings;  // read from the configuration file at start-up
extern RadiationTable Radiation;     // entry 11 holds the user radiation
extern MethodWavelengths Wavelength; // per method 2..5, Angstrom

// ---- Pattern options -----------------------------------------------------------------
extern bool LaueTransmission;          // Laue geometry: transmission (true) or back reflection
extern bool DebyeSymmetric;            // Debye-Scherrer mounting: "Symmetric" or "Straumanis"
extern bool WeissenbergNormal;         // Weissenberg: "Normal Mode" or "Equi-Inclination"
extern std::string PostScriptFileName; // name of the next PostScript output
extern float PatternZoom;              // scale of the Laue, precession and Weissenberg patterns
extern bool MirrorPattern;             // "mirror X"
extern bool ReverseColours;            // "reverse col."
extern int PatternColour;              // colour of spots and rings

// ---- Screens ---------------------------------------------------------------------------
extern int ChooserCounter; // how often the file chooser has run; 0: not yet
// Anode chosen last in any anode box of the settings dialog: 1-11 in the order of the
// radiation table; 0 until the first click. Not saved.
extern int AnodeChoice;
// The powder lines (and their intensities) of the current reflections are computed; the
// main menu, the simulation screen and the settings dialog clear it when they change.
extern bool PowderLinesValid;

// Takes over what reading the configuration gave: Settings, Radiation and Wavelength.
void ApplyConfiguration(const Configuration& config);

// Gives every global its start-up value (the settings those of the default
// configuration file, until the configuration is read; the powder views' ProfileBuffer too).
void ResetProgramState();

} // namespace lambro
