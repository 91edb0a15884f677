/*
 * Builds the reflection block of the crystal report in three forms that must stay in step: a list
 * of lines, one CR LF text, and lines appended to the report file. Each form puts together
 * HeadLines, one AppendReflectionLine per reflection in list order, then TailLines. The head and
 * tail carry the name from ReportMethodName. The exact intensity model adds three things: the
 * IntensityModelReportLines after the wavelength, a lambda column heading, and a lambda field on
 * every reflection line. The classic model adds none of these.
 */
#include "output/reflection_report.h"

#include "base/text_block_file.h"
#include "base/text_format.h"

#include <cmath>

namespace lambro {

namespace {
constexpr int LaueMethodCode = 1;
// Dividing a theta in radians by this gives degrees.
constexpr double DegreeToRadian = 0.01745329252;
} // namespace

std::string ReportMethodName(int method) {
    switch (method) {
    case 1: return "LAUE-METHOD";
    case 2: return "POWDER-METHOD";
    case 3: return "WEISSENERG-METHOD";
    case 4: return "ROTATION-METHOD";
    case 5: return "PRECESSION-METHOD";
    // Any code outside 1 to 5 gives an empty name, so the head then reads "INTENSITY DATA FOR THE
    // <>".
    default: return "";
    }
}

namespace {

bool IsExact(const IntensitySettings& model) { return model.model == IntensityModel::Exact; }

// The lines before the reflections.
std::vector<std::string> HeadLines(const std::string& name, int method, float wavelength,
                                   const IntensitySettings& model) {
    const std::string stars(74, '*');
    const std::string dashes(78, '-');
    std::vector<std::string> lines = {"", stars, "INTENSITY DATA FOR THE  <" + name + ">", stars,
                                      ""};
    // Laue prints the minimum wavelength through RealToTextSp; every other method prints its
    // wavelength through FixedText, with the same 6 and 5 arguments.
    if (method == LaueMethodCode)
        lines.push_back("MINIMUM WAVELENGTH: " + RealToTextSp(wavelength, 6, 5));
    else
        lines.push_back("WAVELENGTH: " + FixedText(wavelength, 6, 5));
    for (std::string& line : IntensityModelReportLines(method, model))
        lines.push_back(std::move(line));
    lines.insert(lines.end(), {"", "", "DATA ON REFLECTIONS"});
    if (method == LaueMethodCode) lines.push_back("(Theta for selective wavelength)");
    std::string columns = " No    H     K     L      Theta   d-Value   F(HKL)   Int.[%]  intensity";
    // The lambda heading is added only in the exact model, matching the extra field
    // AppendReflectionLine writes only then.
    if (IsExact(model)) columns += "    lambda";
    lines.insert(lines.end(), {dashes, columns, dashes, ""});
    return lines;
}

// The lines after the reflections.
std::vector<std::string> TailLines(const std::string& name) {
    return {"", "END OF <" + name + "> DATA"};
}

// One reflection's line (without its end) appended to text; the exact model adds the
// reflection's wavelength.
void AppendReflectionLine(std::string& text, const Reflection& r, bool exact) {
    // The absolute value prints a negative theta as positive, and the division turns radians into
    // degrees, so 0.5236 prints as about 30.0000.
    double theta = std::fabs(static_cast<double>(r.theta)) / DegreeToRadian;
    char line[10 * NumberFormRoom];
    // The field widths 3, 5, 6, 6, 12, 9, 9, 6 and 13 add up to 69 characters, plus 10 for lambda
    // in the exact model. Each Put call returns the end of what it wrote, and the next call
    // continues from there.
    char* p = PutIntFieldText(line, r.number, 3);
    p = PutIntFieldText(p, r.h, 5);
    p = PutIntFieldText(p, r.k, 6);
    p = PutIntFieldText(p, r.l, 6);
    p = PutFixedText(p, theta, 12, 4);
    p = PutFixedText(p, r.d, 9, 4);
    p = PutFixedText(p, r.f, 9, 2);
    p = PutIntFieldText(p, r.rel_intensity, 6);
    p = PutFixedText(p, r.intensity, 13, 0);
    if (exact) p = PutFixedText(p, r.lambda, 10, 5);
    // Appending the range line..p needs no terminating zero in the buffer.
    text.append(line, p);
}

} // namespace

std::vector<std::string> IntensityModelReportLines(int method, const IntensitySettings& model) {
    // The classic model contributes no lines at all.
    if (!IsExact(model)) return {};
    std::vector<std::string> lines = {
        "",
        std::string("INTENSITY MODEL: ") + IntensityModelName(model.model),
        "  |F| = |sum over the atoms of the cell of (f0 + f' + i f'') exp(-B s^2)",
        "        exp(2 pi i (hx + ky + lz))|,  s = sin(Theta) / lambda,",
        "        B of each atom from the cell file, f' f'' (SYSTEM\\lb.ano) of its",
        "        element at the wavelength of the reflection"};
    // Method 2 (powder) gets its own LP formula; every other method gets the one below.
    if (method == 2)
        lines.push_back(
            "  LP  = (1 + cos^2 2Theta) / (sin^2 Theta cos Theta), Theta of the reflection");
    else
        lines.push_back("  LP  = (1 + cos^2 2Theta) / sin 2Theta, Theta of the reflection");
    if (method == LaueMethodCode) {
        lines.push_back("  every reflection at the wavelength of its spot, 2 d sin(Theta)");
        lines.push_back("  (0 % for spots outside the tube's wavelengths or facing away)");
    } else if (method == 2 && model.ka_split) {
        lines.push_back("  K-alpha-1 and K-alpha-2 apart: the K-alpha-2 reflection has the");
        lines.push_back("  intensity times the radiation table's I1/I2 (K-alpha-2 over K-alpha-1)");
    } else {
        lines.push_back("  at the wavelength above, (2 K-alpha-1 + K-alpha-2) / 3");
    }
    lines.push_back("  intensity unrounded; Int.[%] rounded only as printed");
    if (method == 2)
        lines.push_back(
            "  powder lines: reflections whose d agree to 5 decimals, intensities summed");
    return lines;
}

std::vector<std::string> ReflectionReportLines(const ReflectionList& reflections, int method,
                                               float wavelength, const IntensitySettings& model) {
    const std::string name = ReportMethodName(method);
    std::vector<std::string> lines = HeadLines(name, method, wavelength, model);
    for (const Reflection& r : reflections) {
        std::string line;
        AppendReflectionLine(line, r, IsExact(model));
        lines.push_back(std::move(line));
    }
    for (std::string& line : TailLines(name)) lines.push_back(std::move(line));
    return lines;
}

namespace {

// The lines of reflections first..last-1, each with its end, appended to text.
void AddReflectionLines(std::string& text, const ReflectionList& reflections, std::size_t first,
                        std::size_t last, bool exact) {
    // A reflection's line has 69 characters and its end while the numbers fit their fields.
    text.reserve(text.size() + (last - first) * 72);
    // The reserve above is only a size hint. An exact-model line of 79 characters plus CR LF, or
    // any number wider than its field, just makes text grow.
    for (std::size_t i = first; i < last; ++i) {
        AppendReflectionLine(text, reflections[i], exact);
        text += "\r\n";
    }
}

} // namespace

std::string ReflectionReportText(const ReflectionList& reflections, int method, float wavelength,
                                 const IntensitySettings& model) {
    const std::string name = ReportMethodName(method);
    std::string text;
    for (const std::string& line : HeadLines(name, method, wavelength, model))
        AppendLine(text, line);
    // The reflection lines go in through AddReflectionLines, each ending in CR LF, between the
    // head and tail lines added through AppendLine.
    AddReflectionLines(text, reflections, 0, reflections.size(), IsExact(model));
    for (const std::string& line : TailLines(name)) AppendLine(text, line);
    return text;
}

Outcome AppendReflectionReport(const std::string& reportPath, const ReflectionList& reflections,
                               int method, float wavelength, const IntensitySettings& model) {
    const std::string name = ReportMethodName(method);
    const bool exact = IsExact(model);
    TextBlockWriter writer;
    // The report is opened with the flag true, as the block is appended to it. When opening fails,
    // nothing is added.
    if (OpenTextBlockWriter(writer, reportPath, true)) {
        for (const std::string& line : HeadLines(name, method, wavelength, model))
            AppendLine(writer.text, line);
        // AddLineRanges passes index ranges first..last of the reflections. The lambda writes each
        // range into the text it is given, through the same AddReflectionLines that
        // ReflectionReportText uses.
        AddLineRanges(writer, reflections.size(),
                      [&](std::string& text, std::size_t first, std::size_t last) {
                          AddReflectionLines(text, reflections, first, last, exact);
                      });
        for (const std::string& line : TailLines(name)) AppendLine(writer.text, line);
    }
    // CloseTextBlockWriter runs even after a failed open, and its result alone decides the
    // outcome.
    if (!CloseTextBlockWriter(writer)) return Failed(reportPath + " could not be written");
    return Succeeded();
}

} // namespace lambro
