#include "crystal/cif_import.h"

// Debian's gemmi comes without its bundled printf; it is told to use the standard library's
// snprintf (for the few numbers it formats) instead of looking for a system copy.
#define USE_STD_SNPRINTF 1
#include <gemmi/cif.hpp>
#include <gemmi/smcif.hpp>
#include <gemmi/symmetry.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>

#include "crystal/cell_file.h"
#include "crystal/form_factors.h"
#include "crystal/space_group_matching.h"
#include "crystal/structure_error.h"
#include "crystal/structure_record.h"
#include "crystal/unit_cell.h"

namespace lambro {

namespace {

static_assert(gemmi::Op::DEN == TranslationSteps, "operations are counted in 24ths");

namespace cif = gemmi::cif;

// Two sites whose fractional coordinates differ by less than this, modulo whole cell edges,
// share one position.
constexpr double SharedPositionTolerance = 0.001;

// Fractional coordinates of a site lie within this of 0 (a few cells away at most).
constexpr double MaxFractionalCoordinate = 10.0;

// The sites a file may list before they are compared pair by pair: four for every atom a
// cell file holds, which leaves room for sites sharing positions.
constexpr std::size_t MaxFileSites = 4 * static_cast<std::size_t>(MaxCellAtoms);

// The import stops with this message.
struct ImportStop {
    std::string message;
};

// A number as the cell file holds it: at most the given decimals, trailing zeros dropped.
std::string NumberText(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    return text;
}

// An occupancy as warnings show it ("0.5", "0.667").
std::string OccupancyText(double occupancy) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4g", occupancy);
    return buffer;
}

// The six cell constants of a block; nothing when one is missing or not a number.
std::optional<std::array<double, 6>> CellConstants(const cif::Block& block) {
    static const char* const tags[6] = {"_cell_length_a",   "_cell_length_b",
                                        "_cell_length_c",   "_cell_angle_alpha",
                                        "_cell_angle_beta", "_cell_angle_gamma"};
    std::array<double, 6> values{};
    for (std::size_t i = 0; i < 6; ++i) {
        const std::string* text = block.find_value(tags[i]);
        if (!text) return std::nullopt;
        values[i] = cif::as_number(*text);
        if (!std::isfinite(values[i]) || values[i] <= 0) return std::nullopt;
    }
    return values;
}

bool HasAtomSites(cif::Block& block) {
    cif::Table sites = block.find("_atom_site_", {"label", "fract_x", "fract_y", "fract_z"});
    return sites.ok() && sites.length() > 0;
}

// The values of the first of the tags that the block holds (unquoted), or none.
std::vector<std::string> ValuesOfFirstTag(cif::Block& block,
                                          std::initializer_list<const char*> tags) {
    std::vector<std::string> values;
    for (const char* tag : tags) {
        cif::Column column = block.find_values(tag);
        if (!column.item()) continue;
        for (const std::string& value : column)
            if (!cif::is_null(value)) values.push_back(cif::as_string(value));
        if (!values.empty()) break;
    }
    return values;
}

// True when every number of an operator triplet has at most four digits ("x+1/2",
// "-y+0.25"): gemmi's parser does not check its numbers for overflow.
bool TripletNumbersFit(const std::string& triplet) {
    int digits = 0;
    for (char c : triplet) {
        digits = (c >= '0' && c <= '9') ? digits + 1 : 0;
        if (digits > 4) return false;
    }
    return true;
}

// True when the rotation part of an operation is one of a crystal: entries -1, 0 or 1 and
// a determinant of +1 or -1 ("2x,y,z" is none).
bool IsCrystallographicRotation(const gemmi::Op& op) {
    int r[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int v = op.rot[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            if (v % gemmi::Op::DEN != 0) return false;
            r[i][j] = v / gemmi::Op::DEN;
            if (r[i][j] < -1 || r[i][j] > 1) return false;
        }
    const int det = r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) -
                    r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
                    r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);
    return det == 1 || det == -1;
}

SymmetryOperation OperationOf(const gemmi::Op& op) {
    SymmetryOperation result;
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column)
            result.rotation[3 * row + column] = op.rot[row][column] / gemmi::Op::DEN;
        int t = op.tran[row] % gemmi::Op::DEN;
        result.translation[row] = t < 0 ? t + gemmi::Op::DEN : t;
    }
    return result;
}

// The file's symmetry operations: its operator list, or the operations of its Hall symbol,
// or those of its Hermann-Mauguin symbol (the setting that the cell angles suggest for
// rhombohedral groups).
std::vector<gemmi::Op> FileOperations(cif::Block& block, const std::string& hermannMauguin,
                                      const std::array<double, 6>& cell,
                                      const std::string& fileName) {
    std::vector<gemmi::Op> ops;
    std::vector<std::string> triplets =
        ValuesOfFirstTag(block, {"_space_group_symop_operation_xyz", "_symmetry_equiv_pos_as_xyz",
                                 "_space_group_symop.operation_xyz"});
    for (const std::string& triplet : triplets) {
        if (!TripletNumbersFit(triplet))
            throw ImportStop{fileName + ": symmetry operator '" + triplet + "' cannot be read"};
        try {
            ops.push_back(gemmi::parse_triplet(triplet));
        } catch (const std::exception&) {
            throw ImportStop{fileName + ": symmetry operator '" + triplet + "' cannot be read"};
        }
    }
    for (std::size_t i = 0; i < ops.size(); ++i)
        if (!IsCrystallographicRotation(ops[i]))
            throw ImportStop{fileName + ": symmetry operator '" + triplets[i] +
                             "' is no crystallographic operation"};
    if (!ops.empty()) return ops;

    std::vector<std::string> hall =
        ValuesOfFirstTag(block, {"_space_group_name_Hall", "_symmetry_space_group_name_Hall"});
    if (!hall.empty()) {
        try {
            gemmi::GroupOps group = gemmi::symops_from_hall(hall[0].c_str());
            for (const gemmi::Op& op : group) ops.push_back(op);
        } catch (const std::exception&) {
            throw ImportStop{fileName + ": Hall symbol '" + hall[0] + "' cannot be read"};
        }
        return ops;
    }
    if (!hermannMauguin.empty()) {
        const gemmi::SpaceGroup* group =
            gemmi::find_spacegroup_by_name(hermannMauguin, cell[3], cell[5]);
        if (!group) throw ImportStop{fileName + ": unknown space group '" + hermannMauguin + "'"};
        for (const gemmi::Op& op : group->operations()) ops.push_back(op);
        return ops;
    }
    throw ImportStop{fileName + ": no symmetry operators, Hall or H-M symbol"};
}

// How messages name a group whose setting the table lacks.
std::string GroupName(const std::vector<gemmi::Op>& ops, const std::string& hermannMauguin) {
    gemmi::GroupOps group = gemmi::split_centering_vectors(ops);
    try {
        group.add_missing_elements();
        if (const gemmi::SpaceGroup* known = gemmi::find_spacegroup_by_ops(group))
            return known->xhm() + " (" + std::to_string(known->number) + ")";
    } catch (const std::exception&) {
        // not a group gemmi can complete: named by the file's symbol or not at all
    }
    return hermannMauguin.empty() ? "its space group" : hermannMauguin;
}

// The sites without the dummy sites (_atom_site_calc_flag "dum", markers of the file's
// own program, no atoms); a warning names those left out.
std::vector<gemmi::SmallStructure::Site>
WithoutDummySites(cif::Block& block, const std::vector<gemmi::SmallStructure::Site>& sites,
                  std::vector<std::string>& warnings) {
    std::vector<std::string> dummies;
    cif::Table flags = block.find("_atom_site_", {"label", "calc_flag"});
    if (flags.ok())
        for (auto row : flags)
            if (cif::as_string(row[1]) == "dum") dummies.push_back(cif::as_string(row[0]));
    if (dummies.empty()) return sites;
    std::vector<gemmi::SmallStructure::Site> kept;
    std::string left;
    for (const auto& site : sites) {
        if (std::find(dummies.begin(), dummies.end(), site.label) == dummies.end())
            kept.push_back(site);
        else
            left += (left.empty() ? "" : ", ") + site.label;
    }
    if (!left.empty()) warnings.push_back("dummy sites (calc_flag dum) left out: " + left);
    return kept;
}

// The site kept for each position: sites sharing one position keep the one of the highest
// occupancy (the first of them when several are equal). Warnings name every site left
// out and every site kept with an occupancy below 1.
std::vector<gemmi::SmallStructure::Site>
SitesKept(const std::vector<gemmi::SmallStructure::Site>& sites,
          std::vector<std::string>& warnings) {
    auto samePosition = [](const gemmi::Fractional& a, const gemmi::Fractional& b) {
        const double d[3] = {a.x - b.x, a.y - b.y, a.z - b.z};
        for (double v : d)
            if (std::fabs(v - std::nearbyint(v)) >= SharedPositionTolerance) return false;
        return true;
    };
    std::vector<std::vector<std::size_t>> groups;
    for (std::size_t i = 0; i < sites.size(); ++i) {
        bool placed = false;
        for (auto& group : groups)
            if (samePosition(sites[group.front()].fract, sites[i].fract)) {
                group.push_back(i);
                placed = true;
                break;
            }
        if (!placed) groups.push_back({i});
    }
    std::vector<gemmi::SmallStructure::Site> kept;
    std::string partial;
    for (const auto& group : groups) {
        std::size_t best = group.front();
        for (std::size_t i : group)
            if (sites[i].occ > sites[best].occ) best = i;
        kept.push_back(sites[best]);
        if (group.size() > 1) {
            std::string names, left;
            for (std::size_t i : group) {
                names += (names.empty() ? "" : ", ") + sites[i].label;
                if (i != best)
                    left += (left.empty() ? "" : ", ") + sites[i].label + " (" +
                            OccupancyText(sites[i].occ) + ")";
            }
            warnings.push_back(names + " share one position: " + sites[best].label +
                               " (occupancy " + OccupancyText(sites[best].occ) + ") kept, " + left +
                               " left out");
        }
        if (sites[best].occ < 1)
            partial += (partial.empty() ? "" : ", ") + sites[best].label + " " +
                       OccupancyText(sites[best].occ);
    }
    if (!partial.empty())
        warnings.push_back("occupancy below 1, taken as 1 (the cell file has none): " + partial);
    return kept;
}

// The label of a site as the cell file holds it: four characters, cut or padded with
// blanks; a blank, a line break or another control character inside becomes "_", and a
// label with nothing else is the element and the site's number ("Na3").
std::string CellFileLabel(const std::string& label, const gemmi::Element& element, int counter) {
    std::string safe;
    for (char c : label) safe += static_cast<unsigned char>(c) <= ' ' ? '_' : c;
    if (safe.find_first_not_of('_') == std::string::npos)
        safe = std::string(element.name()) + std::to_string(counter);
    safe = safe.substr(0, 4);
    safe.resize(4, ' ');
    return safe;
}

// The cell file's texts of the structure.
CellFileTexts CellTextsOf(const std::array<double, 6>& cell,
                          const std::vector<gemmi::SmallStructure::Site>& sites,
                          const TableSetting& matched, const std::string& fileName) {
    CellFileTexts texts;
    std::string* constants[6] = {&texts.a,     &texts.b,    &texts.c,
                                 &texts.alpha, &texts.beta, &texts.gamma};
    for (std::size_t i = 0; i < 6; ++i) *constants[i] = NumberText(cell[i], 6);
    texts.natom = std::to_string(sites.size());
    int counter = 0;
    for (const auto& site : sites) {
        ++counter;
        if (!std::isfinite(site.fract.x) || !std::isfinite(site.fract.y) ||
            !std::isfinite(site.fract.z))
            throw ImportStop{fileName + ": site " + site.label + " has no x, y, z"};
        for (double v : {site.fract.x, site.fract.y, site.fract.z})
            if (!(std::fabs(v) <= MaxFractionalCoordinate))
                throw ImportStop{fileName + ": site " + site.label +
                                 ": a coordinate beyond -10..10"};
        const int z = site.element.atomic_number();
        if (z < 1) throw ImportStop{fileName + ": site " + site.label + " has no known element"};
        if (z > MaxAtomicNumber)
            throw ImportStop{fileName + ": site " + site.label + ": atomic number " +
                             std::to_string(z) + " not in 1-106"};
        std::string label = CellFileLabel(site.label, site.element, counter);
        const double b = std::isfinite(site.u_iso) ? site.u_iso * gemmi::u_to_b() : 0.0;
        texts.atoms.push_back({label, std::to_string(z), NumberText(site.fract.x, 6),
                               NumberText(site.fract.y, 6), NumberText(site.fract.z, 6),
                               NumberText(b, 4)});
    }
    texts.sgnr =
        std::to_string(matched.space_group) + "/" + std::to_string(matched.entry.info.setting);
    return texts;
}

CifImport Import(const std::string& cifText, const std::string& fileName,
                 const std::vector<std::string>& tableLines,
                 const std::vector<std::string>& formFactorLines) {
    cif::Document document;
    try {
        document = cif::read_memory(cifText.data(), cifText.size(), fileName.c_str());
    } catch (const std::exception& error) {
        throw ImportStop{error.what()};
    }

    CifImport result;
    cif::Block* chosen = nullptr;
    std::optional<std::array<double, 6>> cell;
    bool anyCell = false;
    for (cif::Block& block : document.blocks) {
        auto constants = CellConstants(block);
        anyCell = anyCell || constants.has_value();
        if (constants && HasAtomSites(block)) {
            chosen = &block;
            cell = constants;
            break;
        }
    }
    if (!chosen) {
        throw ImportStop{
            fileName + (anyCell ? ": no atom sites with fract_x, _y, _z" : ": no cell constants")};
    }
    result.block_name = chosen->name;
    if (document.blocks.size() > 1)
        result.warnings.push_back(fileName + " holds " + std::to_string(document.blocks.size()) +
                                  " data blocks: imported data_" + chosen->name +
                                  ", the first with a cell and atoms");

    gemmi::SmallStructure structure;
    try {
        structure = gemmi::make_small_structure_from_block(*chosen);
    } catch (const std::exception& error) {
        throw ImportStop{fileName + ": " + error.what()};
    }
    std::string hermannMauguin = structure.spacegroup_hm;
    std::vector<gemmi::Op> ops = FileOperations(*chosen, hermannMauguin, *cell, fileName);

    std::vector<SymmetryOperation> generators;
    for (const gemmi::Op& op : ops) generators.push_back(OperationOf(op));
    auto group = GenerateGroup(generators);
    if (!group) throw ImportStop{fileName + ": the symmetry operators form no space group"};
    const std::vector<TableSetting> settings = ReadTableSettings(tableLines);
    const TableSetting* matched = FindSettingOfGroup(settings, *group);
    if (!matched)
        throw ImportStop{fileName + ": setting of " + GroupName(ops, hermannMauguin) +
                         " not in LB.SGR"};

    std::vector<gemmi::SmallStructure::Site> fileSites =
        WithoutDummySites(*chosen, structure.sites, result.warnings);
    if (fileSites.size() > MaxFileSites)
        throw ImportStop{fileName + ": " + std::to_string(fileSites.size()) +
                         " atom sites, a cell file holds at most 1500"};
    std::vector<gemmi::SmallStructure::Site> sites = SitesKept(fileSites, result.warnings);
    if (sites.size() > static_cast<std::size_t>(MaxCellAtoms))
        throw ImportStop{fileName + ": " + std::to_string(sites.size()) +
                         " atom sites, a cell file holds at most 1500"};
    result.cell_file_lines = CellFileLines(CellTextsOf(*cell, sites, *matched, fileName));
    // Every element must have its scattering factor in the form-factor table.
    if (!formFactorLines.empty())
        for (const auto& site : sites) {
            try {
                FindFormFactorEntry(formFactorLines, site.element.atomic_number());
            } catch (const StructureError&) {
                throw ImportStop{fileName + ": site " + site.label + ": element " +
                                 site.element.name() + " not in LB.FFT"};
            }
        }

    // The cell file as the program reads it, and its unit cell as the program fills it.
    try {
        CellFileContents contents = ParseCellFile(result.cell_file_lines, fileName);
        UnitCellContents unitCell = FillUnitCell(contents.atoms, contents.structure.atom_count,
                                                 matched->entry.info, matched->entry.operators);
        result.file_atom_count = contents.structure.atom_count;
        result.cell_atom_count = static_cast<int>(unitCell.cell_atoms.size());
    } catch (const StructureError& error) {
        const std::string message = error.what();
        throw ImportStop{message.rfind(fileName, 0) == 0 ? message : fileName + ": " + message};
    }
    result.space_group = matched->space_group;
    result.setting = matched->entry.info.setting;
    result.symbol = matched->entry.info.symbol;
    return result;
}

} // namespace

CifImport ImportCif(const std::string& cifText, const std::string& fileName,
                    const std::vector<std::string>& tableLines,
                    const std::vector<std::string>& formFactorLines) {
    try {
        return Import(cifText, fileName, tableLines, formFactorLines);
    } catch (const ImportStop& stop) {
        CifImport failed;
        failed.failure = stop.message;
        return failed;
    }
}

} // namespace lambro
