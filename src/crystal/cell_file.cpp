#include "crystal/cell_file.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "base/number_reading.h"
#include "crystal/structure_error.h"
#include "platform/dos_files.h"

namespace lambro {

namespace {

// The blank-separated word of line that starts at pos (after blanks); pos moves behind it.
std::string_view NextWord(std::string_view line, std::size_t& pos) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    std::size_t start = pos;
    while (pos < line.size() && !IsBlank(line[pos])) ++pos;
    return line.substr(start, pos - start);
}

std::string_view Tail(const std::string& line, std::size_t from) {
    return from < line.size() ? std::string_view(line).substr(from) : std::string_view();
}

bool IsSpaceGroupLine(const std::string& line) {
    std::string keyword = line.substr(0, 4);
    return keyword.find("GNR") != std::string::npos || keyword.find("gnr") != std::string::npos;
}

// The name of the file as messages show it: the part after the directory.
std::string ShortName(const std::string& cellFileName) {
    std::size_t slash = cellFileName.find_last_of("\\/");
    return slash == std::string::npos ? cellFileName : cellFileName.substr(slash + 1);
}

// Reads a real number of the file into a Single; the reason when it is none or too large.
std::string ReadNumber(std::string_view word, const std::string& what, float& value) {
    switch (ReadSingle(word, value)) {
    case SingleStatus::Read: return "";
    case SingleStatus::NotANumber: return what + " is not a number";
    case SingleStatus::OutOfRange: break;
    }
    return what + " out of range";
}

// The reason a lattice makes no cell ("" when it makes one): a constant not above 0, an
// angle not strictly between 0 and 180 degrees, angles that close no cell, a volume below
// 1 cubic Angstrom or beyond a Single, or a constant below 0.5 Angstrom: no crystal is
// smaller (the shortest distance between two atoms is about 0.7 Angstrom); a volume above
// 10^12 cubic Angstrom or a constant above 10,000 Angstrom: no crystal is that large.
std::string CellProblem(const CrystalStructure& s) {
    const float constants[3] = {s.a, s.b, s.c};
    const char* constantNames[3] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i)
        if (!(constants[i] > 0)) return std::string(constantNames[i]) + " must be above 0";
    const float angles[3] = {s.alpha, s.beta, s.gamma};
    const char* angleNames[3] = {"alpha", "beta", "gamma"};
    for (int i = 0; i < 3; ++i)
        if (!(angles[i] > 0 && angles[i] < 180))
            return std::string(angleNames[i]) + " not between 0 and 180";
    if (!(CellVolumeFactor(s.alpha, s.beta, s.gamma) > 0)) return "the angles give no cell";
    if (!std::isfinite(s.volume)) return "cell volume out of range";
    if (s.volume < MinCellVolume) return "cell volume below 1 A^3";
    if (s.volume > MaxCellVolume) return "cell volume above 1E12 A^3";
    for (int i = 0; i < 3; ++i) {
        if (constants[i] < MinCellConstant) return std::string(constantNames[i]) + " below 0.5 A";
        if (constants[i] > MaxCellConstant) return std::string(constantNames[i]) + " above 10000 A";
    }
    return "";
}

AtomSite ReadAtomLine(const std::string& line, int index, const std::string& name,
                      std::size_t lineNumber) {
    auto fail = [&](const std::string& reason) {
        return StructureError(LineMessage(name, lineNumber, reason));
    };
    AtomSite atom;
    atom.index = index;
    atom.label = line.substr(0, 4);
    std::string_view text(line);
    std::size_t pos = atom.label.size();
    // The atomic number may follow the four characters directly ("Si  14"); other text
    // there continues a label longer than four characters ("Oxygen"), which keeps its
    // first four characters and skips the rest.
    if (pos < line.size() &&
        std::string_view("0123456789+-. \t").find(line[pos]) == std::string_view::npos)
        NextWord(text, pos);
    auto z = WholeNumberOf(NextWord(text, pos));
    if (!z) throw fail("no atomic number");
    if (*z < 1 || *z > MaxAtomicNumber)
        throw fail("atomic number " + std::to_string(*z) + " not in 1-106");
    atom.atomic_number = static_cast<int>(*z);
    float* coordinates[3] = {&atom.x, &atom.y, &atom.z};
    const char* names[3] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        std::string problem = ReadNumber(NextWord(text, pos), names[i], *coordinates[i]);
        if (!problem.empty()) throw fail(problem);
    }
    // Everything after z is B; empty or not a number gives 0, a number too large for a
    // Single is refused.
    atom.b_factor = 0.0f;
    if (ReadSingle(TrimSeparators(text.substr(pos)), atom.b_factor) == SingleStatus::OutOfRange)
        throw fail("B out of range");
    return atom;
}

} // namespace

CellFileContents ParseCellFile(const std::vector<std::string>& lines, const std::string& name) {
    static const std::string missing;
    // Line i (from 0) as the reader takes it; a line longer than a text can hold is refused.
    auto lineAt = [&](std::size_t i) -> const std::string& {
        if (i >= lines.size()) return missing;
        if (lines[i].size() > MaxTextLength)
            throw StructureError(LineMessage(name, i + 1, OverlongLineReason));
        return lines[i];
    };

    CellFileContents contents;
    CrystalStructure& s = contents.structure;

    // Cell line: keyword (4 characters), a, b, c, alpha, beta, gamma.
    {
        std::string_view text = Tail(lineAt(0), 4);
        std::size_t pos = 0;
        float* constants[6] = {&s.a, &s.b, &s.c, &s.alpha, &s.beta, &s.gamma};
        const char* names[6] = {"a", "b", "c", "alpha", "beta", "gamma"};
        for (int i = 0; i < 6; ++i) {
            switch (ReadSingle(NextWord(text, pos), *constants[i])) {
            case SingleStatus::Read: break;
            case SingleStatus::NotANumber:
                throw StructureError(LineMessage(name, 1, "cell line needs a, b, c and 3 angles"));
            case SingleStatus::OutOfRange:
                throw StructureError(LineMessage(name, 1, std::string(names[i]) + " out of range"));
            }
        }
        s.volume = CellVolume(s.a, s.b, s.c, s.alpha, s.beta, s.gamma);
        std::string problem = CellProblem(s);
        if (!problem.empty()) throw StructureError(LineMessage(name, 1, problem));
    }

    // Atom-count line: keyword (5 characters), n.
    {
        std::string_view text = Tail(lineAt(1), 5);
        std::size_t pos = 0;
        auto n = WholeNumberOf(NextWord(text, pos));
        if (!n) throw StructureError(LineMessage(name, 2, "NATOM line has no atom count"));
        if (*n < 0 || *n > MaxCellAtoms)
            throw StructureError(
                LineMessage(name, 2, "atom count " + std::to_string(*n) + " not in 0-1500"));
        s.atom_count = static_cast<int>(*n);
    }

    // Atom lines; each new atom goes to the head of the list (read in turn, then turned round).
    contents.atoms.reserve(static_cast<std::size_t>(s.atom_count));
    for (int i = 1; i <= s.atom_count; ++i) {
        std::size_t at = static_cast<std::size_t>(i) + 1;
        if (at >= lines.size() || IsSpaceGroupLine(lineAt(at)))
            throw StructureError(LineMessage(name, 2,
                                             "NATOM " + std::to_string(s.atom_count) + " but " +
                                                 std::to_string(i - 1) + " atom lines"));
        contents.atoms.push_back(ReadAtomLine(lineAt(at), i, name, at + 1));
    }
    std::reverse(contents.atoms.begin(), contents.atoms.end());

    // Space-group line: "GNR" or "gnr" in the first four characters, then number[/setting].
    const std::string& groupLine = lineAt(static_cast<std::size_t>(s.atom_count) + 2);
    if (!IsSpaceGroupLine(groupLine)) throw StructureError("input file error: 'SGNR' not found!");
    std::string rest(Tail(groupLine, 4));
    std::string numberText = rest;
    contents.setting = 1;
    std::size_t slash = rest.find('/');
    if (slash != std::string::npos) {
        numberText = rest.substr(0, slash);
        contents.setting = static_cast<int>(WholeNumberOf(rest.substr(slash + 1, 2)).value_or(0));
    }
    long number = std::labs(WholeNumberOf(numberText).value_or(0));
    if (number == 0 || number > 230) throw StructureError("spacegroup number out of range!");
    s.space_group = static_cast<int>(number);
    s.crystal_system = CrystalSystemOf(s.space_group);
    return contents;
}

CellFileContents ReadCellFile(const std::string& cellFileName) {
    std::vector<std::string> lines;
    if (!FileExists(cellFileName) || !ReadWholeTextLines(cellFileName, lines))
        throw StructureError("file does not exist!");
    return ParseCellFile(lines, ShortName(cellFileName));
}

std::vector<std::string> CellFileLines(const CellFileTexts& t) {
    std::vector<std::string> lines;
    lines.push_back("CELL  " + std::string(" ") + t.a + "  " + t.b + "  " + t.c + "  " + t.alpha +
                    " " + t.beta + " " + t.gamma);
    lines.push_back("NATOM  " + t.natom);
    for (const auto& row : t.atoms) {
        std::string line = row[0] + "    " + row[1] + "  " + row[2] + "  " + row[3] + "  " +
                           row[4] + "  " + row[5];
        std::size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        lines.push_back(line.substr(first));
    }
    lines.push_back("RGNR   " + t.sgnr);
    return lines;
}

std::string CellFilePathFor(const std::string& name) {
    return name.find("CELL\\") == std::string::npos ? "CELL\\" + name : name;
}

Outcome WriteCellFile(const std::string& name, const CellFileTexts& texts) {
    const std::string path = CellFilePathFor(name);
    if (!WriteTextLines(path, CellFileLines(texts))) return Failed(path + " cannot be written");
    return Succeeded();
}

std::string NewCellFileBytes() {
    return "CELL    1  1  1  90  90  90\r\nNATOM    1\r\natom   1   0   0   0\r\nRGNR   1";
}

bool WriteNewCellFile() { return WriteFileBytes(NewCellFileName, NewCellFileBytes()); }

} // namespace lambro
