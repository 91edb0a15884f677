/*
 * Builds and writes the three powder exports of a cell file: the PPF file, the 2TL line list and
 * the 2TP profile. Each Write function derives its path from the cell file name through
 * PowderExportBase. It hands the lines of the matching Lines function to WriteLines, which turns a
 * failed write into a failure naming the path. The PPF directory is read from its configuration
 * file on every call, so a change to that file applies to the next export.
 */
#include "output/powder_exports.h"

#include "base/text_format.h"
#include "patterns/powder_lines.h"
#include "platform/dos_files.h"

namespace lambro {

namespace {

constexpr float GridStep = 0.025f;

// Point i lies at i times 0.025 degrees: point 1 at 0.025 and point 40 at 1.0 degree.
float GridAngle(int i) { return static_cast<float>(i) * GridStep; }

Outcome WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    if (!WriteTextLines(path, lines)) return Failed(path + " cannot be written");
    return Succeeded();
}

} // namespace

std::string PowderExportBase(const std::string& cellFileName) {
    const std::string name = FileNamePart(cellFileName);
    const std::size_t dot = name.find('.');
    // Keeps the name up to and including its first dot, or appends a dot when it has none.
    return dot == std::string::npos ? name + "." : name.substr(0, dot + 1);
}

std::string PpfDirectory() {
    std::vector<std::string> lines;
    std::string directory;
    // Only the first line is read; a missing file, an empty file and a blank first line all fall
    // back to "PPF\".
    if (ReadTextLines(PpfPathFile, lines) && !lines.empty()) directory = TrimBlanks(lines[0]);
    if (directory.empty()) return "PPF\\";
    if (directory.back() != '\\' && directory.back() != '/') directory += '\\';
    return directory;
}

std::string PpfFilePath(const std::string& cellFileName) {
    return PpfDirectory() + PowderExportBase(cellFileName) + "ppf";
}

std::string TwoThetaLinePath(const std::string& cellFileName) {
    return "ASCII\\" + PowderExportBase(cellFileName) + "2tl";
}

std::string TwoThetaProfilePath(const std::string& cellFileName) {
    return "ASCII\\" + PowderExportBase(cellFileName) + "2tp";
}

std::vector<std::string> PpfFileLines(const SpotListRecord& lines, const ProfileOptions& options,
                                      const LineProfile& profile, const std::string& cellFileName,
                                      const std::string& fitNote) {
    // The [nref] count is the size of the whole line list, while [phase1] below keeps only lines
    // inside the window, so the two counts can differ; the [ndata] value is fixed text.
    std::vector<std::string> out = {"      ** KORVA v1.1 **",
                                    "created by LAMBRO 1.1",
                                    "SIMULATION IMPORTED FROM LAMBRO",
                                    "",
                                    "",
                                    "[layout]",
                                    "simulate.dsg",
                                    "[nphase]",
                                    "1",
                                    "[nref]",
                                    std::to_string(lines.spots.size()) + " 0 0 0 0",
                                    "[excluded regions]",
                                    "0",
                                    "[ndata]",
                                    "7200"};
    // Reserves room for the header, the profile rows, the line rows and the closing caption lines
    // before appending.
    out.reserve(out.size() + ProfilePoints + lines.spots.size() + 12);
    // Point 0 is skipped, so the rows start at 0.025 degrees; each row puts zero columns around
    // the profile value.
    for (int i = 1; i < ProfilePoints; ++i)
        out.push_back(FixedText(GridAngle(i), 12, 3) + "   0 " +
                      FixedText(profile.points[static_cast<std::size_t>(i)], 12, 2) + "  0");
    out.push_back("[phase1]");
    for (const Spot& line : lines.spots) {
        const float tt = LineTwoTheta(line);
        // Both window ends are inclusive; lines outside are left out of [phase1] but still counted
        // in [nref].
        if (options.window_start <= tt && tt <= options.window_end)
            out.push_back(RealToTextSp(tt, 12, 5) + RealToTextSp(line.d, 12, 5) + "  " +
                          TripleTextSpaced(line.h, line.k, line.l));
    }
    // Drops the first five characters and keeps at most 12 of the rest; a name of five characters
    // or fewer gives an empty title.
    const std::string title = cellFileName.size() > 5 ? cellFileName.substr(5, 12) : "";
    for (const std::string& text :
         {std::string("[title]"), "SIMULATION FOR " + title, std::string("[comment]"),
          "Fig. Data imported from LAMBRO." + (fitNote.empty() ? "" : " " + fitNote),
          std::string("[x-title]"), std::string("2THETA"), std::string("[y-title]"),
          std::string("INTENSITY"), std::string("[added text]"), std::string("0")})
        out.push_back(text);
    return out;
}

std::vector<std::string> TwoThetaLineFileLines(const SpotListRecord& lines) {
    std::vector<std::string> out;
    // Every line is written whatever the window, in store order.
    for (const Spot& line : lines.spots)
        out.push_back(FixedText(LineTwoTheta(line), 8, 3) + IntFieldText(line.intensity, 5) +
                      "   " + TripleTextSpaced(line.h, line.k, line.l));
    return out;
}

std::vector<std::string> TwoThetaProfileFileLines(const LineProfile& profile) {
    std::vector<std::string> out;
    out.reserve(ProfilePoints - 1);
    // Covers the same points as the PPF file, starting at point 1, with 7:3 angles and 12:3
    // profile values.
    for (int i = 1; i < ProfilePoints; ++i)
        out.push_back(FixedText(GridAngle(i), 7, 3) + " " +
                      FixedText(profile.points[static_cast<std::size_t>(i)], 12, 3));
    return out;
}

Outcome WritePpfFile(const SpotListRecord& lines, const ProfileOptions& options,
                     const LineProfile& profile, const std::string& cellFileName,
                     const std::string& fitNote) {
    return WriteLines(PpfFilePath(cellFileName),
                      PpfFileLines(lines, options, profile, cellFileName, fitNote));
}

Outcome Write2tlFile(const SpotListRecord& lines, const std::string& cellFileName) {
    return WriteLines(TwoThetaLinePath(cellFileName), TwoThetaLineFileLines(lines));
}

Outcome Write2tpFile(const LineProfile& profile, const std::string& cellFileName) {
    return WriteLines(TwoThetaProfilePath(cellFileName), TwoThetaProfileFileLines(profile));
}

} // namespace lambro
