#include "output/reflection_report.h"

#include "base/text_format.h"
#include "platform/dos_files.h"

#include <cmath>

namespace lambro {

namespace {
constexpr int LaueMethodCode = 1;
constexpr double DegreeToRadian = 0.01745329252;
} // namespace

std::string ReportMethodName(int method) {
    switch (method) {
    case 1: return "LAUE-METHOD";
    case 2: return "POWDER-METHOD";
    case 3: return "WEISSENERG-METHOD";
    case 4: return "ROTATION-METHOD";
    case 5: return "PRECESSION-METHOD";
    default: return "";
    }
}

std::vector<std::string> ReflectionReportLines(const ReflectionList& reflections, int method,
                                               float wavelength) {
    const std::string name = ReportMethodName(method);
    const std::string stars(74, '*');
    const std::string dashes(78, '-');
    std::vector<std::string> lines = {"", stars, "INTENSITY DATA FOR THE  <" + name + ">", stars,
                                      ""};
    if (method == LaueMethodCode)
        lines.push_back("MINIMUM WAVELENGTH: " + RealToTextSp(wavelength, 6, 5));
    else
        lines.push_back("WAVELENGTH: " + FixedText(wavelength, 6, 5));
    lines.insert(lines.end(), {"", "", "DATA ON REFLECTIONS"});
    if (method == LaueMethodCode) lines.push_back("(Theta for selective wavelength)");
    lines.insert(lines.end(),
                 {dashes, " No    H     K     L      Theta   d-Value   F(HKL)   Int.[%]  intensity",
                  dashes, ""});
    for (const Reflection& r : reflections) {
        double theta = std::fabs(static_cast<double>(r.theta)) / DegreeToRadian;
        lines.push_back(IntFieldText(r.number, 3) + IntFieldText(r.h, 5) + IntFieldText(r.k, 6) +
                        IntFieldText(r.l, 6) + FixedText(theta, 12, 4) + FixedText(r.d, 9, 4) +
                        FixedText(r.f, 9, 2) + IntFieldText(r.rel_intensity, 6) +
                        FixedText(r.intensity, 13, 0));
    }
    lines.push_back("");
    lines.push_back("END OF <" + name + "> DATA");
    return lines;
}

Outcome AppendReflectionReport(const std::string& reportPath, const ReflectionList& reflections,
                               int method, float wavelength) {
    if (!AppendTextLines(reportPath, ReflectionReportLines(reflections, method, wavelength)))
        return Failed(reportPath + " could not be written");
    return Succeeded();
}

} // namespace lambro
