#include "output/three_d_file.h"

#include "base/text_format.h"
#include "platform/dos_files.h"

namespace lambro {

std::string ThreeDFilePath(const std::string& cellFileName) {
    std::string name = FileNamePart(cellFileName);
    std::size_t dot = name.find('.');
    name = dot == std::string::npos ? name + "." : name.substr(0, dot + 1);
    return "DIFF\\" + name + "hkl";
}

std::vector<std::string> ThreeDFileLines(const CrystalStructure& s,
                                         const ReflectionList& reflections) {
    std::vector<std::string> lines = {"[DIMENSION]", "3", "[LATTICE PARAMETERS]"};
    lines.push_back(FixedText(s.a, 6, 4) + " " + FixedText(s.b, 6, 4) + " " + FixedText(s.c, 6, 4) +
                    " " + FixedText(s.alpha, 6, 4) + " " + FixedText(s.beta, 6, 4) + " " +
                    FixedText(s.gamma, 6, 4));
    lines.push_back("[DATA]");
    for (const Reflection& r : reflections)
        lines.push_back(IntToTextSp(r.h) + IntToTextSp(r.k) + IntToTextSp(r.l) +
                        FixedText(r.f, 10, 4));
    lines.push_back("[END]");
    return lines;
}

Outcome Write3dFile(const std::string& cellFileName, const CrystalStructure& structure,
                    const ReflectionList& reflections) {
    const std::string path = ThreeDFilePath(cellFileName);
    if (!WriteTextLines(path, ThreeDFileLines(structure, reflections)))
        return Failed(path + " could not be written");
    return Succeeded();
}

} // namespace lambro
