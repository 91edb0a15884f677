// The reflection data of the current method, appended to the crystal report file: the
// wavelength, then one line per reflection with indices, theta, d, |F| and intensities.
#pragma once

#include "base/outcome.h"

#include "diffraction/intensity_model.h"
#include "diffraction/reflection.h"

#include <string>
#include <vector>

namespace lambro {

// The method's name in reports: "LAUE-METHOD", "POWDER-METHOD", "WEISSENERG-METHOD",
// "ROTATION-METHOD", "PRECESSION-METHOD" for the codes 1 to 5; "" for any other code.
std::string ReportMethodName(int method);

// The lines of the reflection block, in list order. wavelength is the method's wavelength
// (for Laue the shortest wavelength 12.398 / voltage). In the exact intensity model the
// block names the model and states its conventions (what enters |F|, the LP factor of the
// method, the wavelengths, how powder lines merge) after the wavelength, and every
// reflection's line ends with the wavelength it belongs to; the classic model's block is
// the program's own.
std::vector<std::string> ReflectionReportLines(const ReflectionList& reflections, int method,
                                               float wavelength,
                                               const IntensitySettings& model = {});

// The same lines as one text, each line ending in CR LF: the bytes appended to the report.
std::string ReflectionReportText(const ReflectionList& reflections, int method, float wavelength,
                                 const IntensitySettings& model = {});

// AppendReflectionReport: appends the block to the report file (DOS name). Fails with
// reportPath + " could not be written"; the program goes on.
Outcome AppendReflectionReport(const std::string& reportPath, const ReflectionList& reflections,
                               int method, float wavelength, const IntensitySettings& model = {});

// The lines of the exact model's conventions for a method (nothing for the classic model).
std::vector<std::string> IntensityModelReportLines(int method, const IntensitySettings& model);

} // namespace lambro
