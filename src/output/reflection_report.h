// The reflection data of the current method, appended to the crystal report file: the
// wavelength, then one line per reflection with indices, theta, d, |F| and intensities.
#pragma once

#include "base/outcome.h"

#include "diffraction/reflection.h"

#include <string>
#include <vector>

namespace lambro {

// The method's name in reports: "LAUE-METHOD", "POWDER-METHOD", "WEISSENERG-METHOD",
// "ROTATION-METHOD", "PRECESSION-METHOD" for the codes 1 to 5; "" for any other code.
std::string ReportMethodName(int method);

// The lines of the reflection block, in list order. wavelength is the method's wavelength
// (for Laue the shortest wavelength 12.398 / voltage).
std::vector<std::string> ReflectionReportLines(const ReflectionList& reflections, int method,
                                               float wavelength);

// The same lines as one text, each line ending in CR LF: the bytes appended to the report.
std::string ReflectionReportText(const ReflectionList& reflections, int method, float wavelength);

// AppendReflectionReport: appends the block to the report file (DOS name). Fails with
// reportPath + " could not be written"; the program goes on.
Outcome AppendReflectionReport(const std::string& reportPath, const ReflectionList& reflections,
                               int method, float wavelength);

} // namespace lambro
