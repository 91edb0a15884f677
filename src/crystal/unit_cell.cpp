#include "crystal/unit_cell.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "crystal/structure_error.h"

namespace lambro {

namespace {

// The work table of generated positions, bounded by the largest unit cell.
class WorkTable {
  public:
    bool IsNew(const FractionalPoint& p) const {
        for (const FractionalPoint& q : points_)
            if (std::fabs(p.x - q.x) < SamePositionTolerance &&
                std::fabs(p.y - q.y) < SamePositionTolerance &&
                std::fabs(p.z - q.z) < SamePositionTolerance)
                return false;
        return true;
    }

    // Adds p with the data of the source atom when it is a new position; true when added.
    bool AddIfNew(const FractionalPoint& p, const AtomSite& source) {
        if (!IsNew(p)) return false;
        if (static_cast<int>(atoms_.size()) >= MaxCellAtoms)
            throw StructureError("more than 1500 atoms in the unit cell");
        AtomSite atom = source;
        atom.index = static_cast<int>(atoms_.size()) + 1;
        atom.x = p.x;
        atom.y = p.y;
        atom.z = p.z;
        atoms_.push_back(atom);
        points_.push_back({atom.x, atom.y, atom.z});
        return true;
    }

    // Adds p when it is new, and then its centring copies that are new.
    void AddWithCentring(const FractionalPoint& p, const AtomSite& source,
                         const SpaceGroupInfo& info) {
        if (!AddIfNew(p, source)) return;
        if (ConditionCode(info, Classhkl) == LatticeP) return;
        const int count = std::min(info.centring_count, static_cast<int>(info.centring.size()));
        for (int i = 0; i < count; ++i) {
            const FractionalShift& t = info.centring[static_cast<std::size_t>(i)];
            AddIfNew({ReduceToUnitCell(p.x + t.x), ReduceToUnitCell(p.y + t.y),
                      ReduceToUnitCell(p.z + t.z)},
                     source);
        }
    }

    // The list built from the table: entries 1..n, so entry n heads it.
    AtomList ToList() const { return AtomList(atoms_.rbegin(), atoms_.rend()); }

  private:
    std::vector<AtomSite> atoms_;
    std::vector<FractionalPoint> points_; // the atoms' positions alone, for IsNew to scan
};

} // namespace

UnitCellContents FillUnitCell(const AtomList& asymmetricAtoms, int atomCount,
                              const SpaceGroupInfo& info,
                              const std::vector<std::string>& operators) {
    std::vector<std::array<std::string, 3>> expressions;
    for (const std::string& line : operators) {
        auto parts = SplitOperator(line);
        if (!parts) throw StructureError("operator '" + line.substr(0, 20) + "' has no 3 parts");
        expressions.push_back(*parts);
    }

    // The atom of each index 1..atomCount (the first of the list where two share one), found
    // in one pass over the list instead of one pass an index.
    std::vector<const AtomSite*> byIndex(static_cast<std::size_t>(std::max(atomCount, 0)) + 1);
    for (const AtomSite& a : asymmetricAtoms)
        if (a.index >= 1 && a.index <= atomCount && !byIndex[static_cast<std::size_t>(a.index)])
            byIndex[static_cast<std::size_t>(a.index)] = &a;

    UnitCellContents contents;
    WorkTable table;
    for (int j = 1; j <= atomCount; ++j) {
        const AtomSite* atom = byIndex[static_cast<std::size_t>(j)];
        if (!atom) continue;
        if (j == 1) contents.report_operators = operators;
        for (const auto& e : expressions) {
            FractionalPoint p = ApplyOperator(e[0], e[1], e[2], atom->x, atom->y, atom->z);
            table.AddWithCentring(p, *atom, info);
            if (info.centrosymmetric == 1) {
                FractionalPoint q{ReduceToUnitCell(-p.x), ReduceToUnitCell(-p.y),
                                  ReduceToUnitCell(-p.z)};
                table.AddWithCentring(q, *atom, info);
            }
        }
    }
    contents.cell_atoms = table.ToList();
    return contents;
}

} // namespace lambro
