/*
 * Builds the crystal report of a loaded structure as a list of lines and writes it as one block.
 * CrystalReportLines emits, in order, the header, the cell data, the numbered symmetry operators,
 * the asymmetric atoms and every generated atom. It uses CrystalSystemName and the name helpers to
 * do so. WriteCrystalReport joins those lines and writes them to the path the caller obtained from
 * ReportPathFor, turning a failed write into a failed outcome.
 */
#include "output/crystal_report.h"

#include "base/text_block_file.h"
#include "base/text_format.h"
#include "platform/dos_files.h"

namespace lambro {

namespace {

const std::string Stars(74, '*');
const std::string Dashes(74, '-');
const char Tab = '\t';

std::string RightAligned(const std::string& text, std::size_t width) {
    // Text at or beyond the width is returned whole and never cut; shorter text gets leading
    // blanks, so "O1" at width 10 becomes eight blanks then "O1".
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// The part of the cell file name after its first "\" (the report's title).
std::string NameAfterDirectory(const std::string& cellFileName) {
    // The first backslash is used, so "CELL\sub\x.cel" gives "sub\x.cel"; a name without one comes
    // back unchanged.
    std::size_t slash = cellFileName.find('\\');
    return slash == std::string::npos ? cellFileName : cellFileName.substr(slash + 1);
}

} // namespace

std::string ReportPathFor(const std::string& cellFileName) {
    std::string name = FileNamePart(cellFileName);
    std::size_t point = name.find('.');
    // Keeps everything up to and including the first dot, or adds a dot when there is none, so
    // "quartz.cel" and "quartz" both become "quartz." before "out" is appended.
    name = point == std::string::npos ? name + "." : name.substr(0, point + 1);
    return "REPORT\\" + name + "out";
}

std::string CrystalSystemName(int crystalSystem, int spaceGroup) {
    // The space group number is checked before the system code, so groups 143 to 194 are trigonal
    // or hexagonal whatever the code says; an unknown code with any other group gives an empty
    // name.
    if (spaceGroup >= 143 && spaceGroup <= 167) return "TRIGONAL";
    if (spaceGroup >= 168 && spaceGroup <= 194) return "HEXAGONAL";
    switch (crystalSystem) {
    case Triclinic: return "TRICLINIC";
    case Monoclinic: return "MONOCLINIC";
    case Orthorhombic: return "ORTHORHOMBIC";
    case Tetragonal: return "TETRAGONAL";
    case Cubic: return "CUBIC";
    default: return "";
    }
}

std::vector<std::string> CrystalReportLines(const LoadedStructure& loaded, const DateTime& when) {
    const CrystalStructure& s = loaded.structure;
    const SpaceGroupInfo& group = loaded.space_group;
    std::vector<std::string> lines;
    auto add = [&lines](const std::string& line) { lines.push_back(line); };

    add(std::string(22, ' ') + "LAMBRO-Sep/98" + std::string(38, ' '));
    add("");
    add(Stars);
    // The title is cut to its first 12 characters, followed by ten blanks, the hour and minute as
    // two digits each, then day, month and year as plain numbers.
    add("REPORT ON CELL CONTENTS FOR : " + NameAfterDirectory(loaded.cell_file_name).substr(0, 12) +
        std::string(5, ' ') + std::string(5, ' ') + TwoDigitText(when.hour) + ":" +
        TwoDigitText(when.minute) + std::string(3, ' ') + std::to_string(when.day) + "/" +
        std::to_string(when.month) + "/" + std::to_string(when.year));
    add(Stars);
    add("");
    // Codes 1 and 2 both print as centrosymmetric, but only code 1 adds the inversion-centre line
    // after the operators.
    const bool centrosymmetric = group.centrosymmetric == 1 || group.centrosymmetric == 2;
    add("Space group             : " + std::string("  ") + std::to_string(s.space_group) + " (" +
        TrimBlanks(group.symbol) + ") " +
        (centrosymmetric ? "centrosymmetric" : "noncentrosymmetric"));
    add("Crystal System          : " + std::string("  ") +
        CrystalSystemName(s.crystal_system, s.space_group));
    add("Lattice Constants  [A]  : " + std::string("  ") + FixedText(s.a, 6, 3) + Tab +
        FixedText(s.b, 6, 3) + Tab + FixedText(s.c, 6, 3));
    add("Angles           [deg]  : " + std::string("  ") + FixedText(s.alpha, 6, 3) + Tab +
        FixedText(s.beta, 6, 3) + Tab + FixedText(s.gamma, 6, 3));
    add("Cell Volume      [A^3]  : " + std::string("  ") + FixedText(s.volume, 8, 4));
    add("Rel. Mass of Unit Cell  : " + std::string("  ") + FixedText(s.cell_mass, 8, 4));
    add("Density       [g/cm^3]  : " + std::string("  ") + FixedText(s.density, 8, 4));
    add("Atoms per Unit Cell     : " + std::string("  ") + std::to_string(s.cell_atom_count));

    add("");
    add("SYMMETRY OPERATORS");
    add(Dashes);
    long number = 0;
    // Operators are numbered from 1 in a two-character field; the same counter is reset before it
    // numbers the generated atoms.
    for (const std::string& line : loaded.report_operators)
        add(IntFieldText(++number, 2) + "  " + line);
    if (group.centrosymmetric == 1) add("+inversion center");

    add("");
    add("ATOMS IN ASYMMETRIC UNIT");
    add(Dashes);
    for (const AtomSite& atom : loaded.asymmetric_atoms)
        add(atom.label + Tab + " " + IntFieldText(atom.atomic_number, 4) +
            "  x=" + FixedText(atom.x, 6, 4) + Tab + "y=" + FixedText(atom.y, 6, 4) + Tab +
            "z=" + FixedText(atom.z, 6, 4));

    add("");
    add("DATA ON GENERATED ATOMS");
    add(Dashes);
    add(" no    at.no.   label       X           Y           Z     weight          ");
    add(Dashes);
    add("");
    number = 0;
    for (const AtomSite& atom : loaded.cell_atoms) {
        // An atomic number outside 1 to MaxAtomicNumber gets mass 0 instead of indexing outside
        // the element table.
        float mass =
            atom.atomic_number >= 1 && atom.atomic_number <= MaxAtomicNumber
                ? loaded.form_factors.element[static_cast<std::size_t>(atom.atomic_number)].mass
                : 0.0f;
        add(IntFieldText(++number, 3) + IntFieldText(atom.atomic_number, 7) +
            RightAligned(atom.label, 10) + FixedText(atom.x, 11, 4) + FixedText(atom.y, 12, 4) +
            FixedText(atom.z, 12, 4) + FixedText(mass, 8, 2));
    }
    add("");
    add("");
    return lines;
}

Outcome WriteCrystalReport(const std::string& reportPath, const LoadedStructure& loaded,
                           const DateTime& when) {
    // All lines are built in memory first and handed over as one joined block; the failure message
    // carries only the path.
    if (!WriteTextBlock(reportPath, JoinedLines(CrystalReportLines(loaded, when))))
        return Failed(reportPath + " could not be written");
    return Succeeded();
}

} // namespace lambro
