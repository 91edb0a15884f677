#include "output/reflection_report.h"

#include "base/text_block_file.h"
#include "base/text_format.h"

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

namespace {

// The lines before the reflections.
std::vector<std::string> HeadLines(const std::string& name, int method, float wavelength) {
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
    return lines;
}

// The lines after the reflections.
std::vector<std::string> TailLines(const std::string& name) {
    return {"", "END OF <" + name + "> DATA"};
}

// One reflection's line (without its end) appended to text.
void AppendReflectionLine(std::string& text, const Reflection& r) {
    double theta = std::fabs(static_cast<double>(r.theta)) / DegreeToRadian;
    char line[9 * NumberFormRoom];
    char* p = PutIntFieldText(line, r.number, 3);
    p = PutIntFieldText(p, r.h, 5);
    p = PutIntFieldText(p, r.k, 6);
    p = PutIntFieldText(p, r.l, 6);
    p = PutFixedText(p, theta, 12, 4);
    p = PutFixedText(p, r.d, 9, 4);
    p = PutFixedText(p, r.f, 9, 2);
    p = PutIntFieldText(p, r.rel_intensity, 6);
    p = PutFixedText(p, r.intensity, 13, 0);
    text.append(line, p);
}

} // namespace

std::vector<std::string> ReflectionReportLines(const ReflectionList& reflections, int method,
                                               float wavelength) {
    const std::string name = ReportMethodName(method);
    std::vector<std::string> lines = HeadLines(name, method, wavelength);
    for (const Reflection& r : reflections) {
        std::string line;
        AppendReflectionLine(line, r);
        lines.push_back(std::move(line));
    }
    for (std::string& line : TailLines(name)) lines.push_back(std::move(line));
    return lines;
}

namespace {

// The block's text added to text; after every reflection's line, block(text) may take
// what has gathered.
template <class Block>
void AddReportText(std::string& text, const ReflectionList& reflections, int method,
                   float wavelength, Block block) {
    const std::string name = ReportMethodName(method);
    for (const std::string& line : HeadLines(name, method, wavelength)) AppendLine(text, line);
    for (const Reflection& r : reflections) {
        AppendReflectionLine(text, r);
        text += "\r\n";
        block(text);
    }
    for (const std::string& line : TailLines(name)) AppendLine(text, line);
}

} // namespace

std::string ReflectionReportText(const ReflectionList& reflections, int method, float wavelength) {
    std::string text;
    // A reflection's line has 69 characters and its end while the numbers fit their fields.
    text.reserve(1024 + reflections.size() * 72);
    AddReportText(text, reflections, method, wavelength, [](std::string&) {});
    return text;
}

Outcome AppendReflectionReport(const std::string& reportPath, const ReflectionList& reflections,
                               int method, float wavelength) {
    TextBlockWriter writer;
    if (OpenTextBlockWriter(writer, reportPath, true))
        AddReportText(writer.text, reflections, method, wavelength,
                      [&writer](std::string&) { WriteFullBlock(writer); });
    if (!CloseTextBlockWriter(writer)) return Failed(reportPath + " could not be written");
    return Succeeded();
}

} // namespace lambro
