/*
 * Writes the 3D-file: a fixed head with the six lattice parameters, then one line per reflection
 * with h, k, l and |F|, then "[END]". ThreeDFileLines gives the lines, ThreeDFileText gives the
 * same content as CR LF text, and Write3dFile streams it to the path from ThreeDFilePath. The head
 * is built in two places, ThreeDFileLines and AddHead, and both must change together.
 */
#include "output/three_d_file.h"

#include "base/text_block_file.h"
#include "base/text_format.h"
#include "platform/dos_files.h"

namespace lambro {

std::string ThreeDFilePath(const std::string& cellFileName) {
    std::string name = FileNamePart(cellFileName);
    std::size_t dot = name.find('.');
    // Only the first dot counts: "A.B.cel" keeps "A." and gives "DIFF\A.hkl". A name without a dot
    // gets one appended before "hkl".
    name = dot == std::string::npos ? name + "." : name.substr(0, dot + 1);
    return "DIFF\\" + name + "hkl";
}

namespace {

std::string LatticeLine(const CrystalStructure& s) {
    std::string line;
    for (float value : {s.a, s.b, s.c, s.alpha, s.beta, s.gamma}) {
        if (!line.empty()) line += ' ';
        // Each parameter is 6 wide with 4 decimals, with one blank between parameters.
        AppendFixedText(line, value, 6, 4);
    }
    return line;
}

// One reflection's line (without its end) appended to text.
void AppendDataLine(std::string& text, const Reflection& r) {
    char line[4 * NumberFormRoom];
    char* p = line;
    for (int index : {r.h, r.k, r.l}) {
        // h, k and l are written without a fixed width, each followed by one blank; |F| is then 10
        // wide with 4 decimals.
        p = PutIntText(p, index);
        *p++ = ' ';
    }
    p = PutFixedText(p, r.f, 10, 4);
    text.append(line, p);
}

} // namespace

std::vector<std::string> ThreeDFileLines(const CrystalStructure& s,
                                         const ReflectionList& reflections) {
    std::vector<std::string> lines = {"[DIMENSION]", "3", "[LATTICE PARAMETERS]", LatticeLine(s),
                                      "[DATA]"};
    for (const Reflection& r : reflections) {
        std::string line;
        AppendDataLine(line, r);
        lines.push_back(std::move(line));
    }
    lines.push_back("[END]");
    return lines;
}

namespace {

void AddHead(std::string& text, const CrystalStructure& s) {
    for (const char* line : {"[DIMENSION]", "3", "[LATTICE PARAMETERS]"}) AppendLine(text, line);
    AppendLine(text, LatticeLine(s));
    AppendLine(text, "[DATA]");
}

// The lines of reflections first..last-1, each with its end, appended to text.
void AddDataLines(std::string& text, const ReflectionList& reflections, std::size_t first,
                  std::size_t last) {
    text.reserve(text.size() + (last - first) * 32); // 32 characters while |F| fits its field
    for (std::size_t i = first; i < last; ++i) {
        AppendDataLine(text, reflections[i]);
        text += "\r\n";
    }
}

} // namespace

std::string ThreeDFileText(const CrystalStructure& s, const ReflectionList& reflections) {
    std::string text;
    AddHead(text, s);
    AddDataLines(text, reflections, 0, reflections.size());
    AppendLine(text, "[END]");
    return text;
}

Outcome Write3dFile(const std::string& cellFileName, const CrystalStructure& structure,
                    const ReflectionList& reflections) {
    const std::string path = ThreeDFilePath(cellFileName);
    TextBlockWriter writer;
    // This file is opened with the flag false, where the report passes true.
    if (OpenTextBlockWriter(writer, path, false)) {
        AddHead(writer.text, structure);
        AddLineRanges(writer, reflections.size(),
                      [&](std::string& text, std::size_t first, std::size_t last) {
                          AddDataLines(text, reflections, first, last);
                      });
        AppendLine(writer.text, "[END]");
    }
    // The outcome rests only on CloseTextBlockWriter, which is also called after a failed open.
    if (!CloseTextBlockWriter(writer)) return Failed(path + " could not be written");
    return Succeeded();
}

} // namespace lambro
