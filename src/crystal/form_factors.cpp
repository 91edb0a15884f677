#include "crystal/form_factors.h"

#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "base/number_reading.h"
#include "crystal/structure_error.h"
#include "platform/dos_files.h"

namespace lambro {

namespace {

// The relative mass on a header line: from three characters before its first "." to the
// end of the line, read as a number; 0 when that is not one, nothing when it is a number
// beyond a Single.
std::optional<float> MassOnHeader(const std::string& line) {
    std::size_t point = line.find('.');
    if (point == std::string::npos) return 0.0f;
    std::size_t start = point >= 3 ? point - 3 : 0;
    float mass = 0;
    switch (ReadSingle(std::string_view(line).substr(start), mass)) {
    case SingleStatus::Read: return mass;
    case SingleStatus::NotANumber: return 0.0f;
    case SingleStatus::OutOfRange: break;
    }
    return std::nullopt;
}

// True when the header holds a number where the mass stands.
bool MassIsWritten(const std::string& line) {
    std::size_t point = line.find('.');
    if (point == std::string::npos) return false;
    float mass = 0;
    return ReadSingle(std::string_view(line).substr(point >= 3 ? point - 3 : 0), mass) ==
           SingleStatus::Read;
}

} // namespace

FormFactorEntry FindFormFactorEntry(const std::vector<std::string>& lines, int atomicNumber) {
    const std::string key = "#" + std::to_string(atomicNumber) + " ";
    const std::string element = "element " + std::to_string(atomicNumber);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(key) == std::string::npos) continue;
        auto fail = [&](std::size_t line, const std::string& reason) {
            return StructureError(LineMessage("LB.FFT", line + 1, reason));
        };
        FormFactorEntry entry;
        auto mass = MassOnHeader(lines[i]);
        if (!mass) throw fail(i, "mass of " + element + " out of range");
        // A mass written on the header must be above 0 (a negative one would give a negative
        // density); a header without a number keeps the mass 0.
        if (*mass < 0.0f || (*mass == 0.0f && MassIsWritten(lines[i])))
            throw fail(i, "mass of " + element + " must be above 0");
        entry.mass = *mass;
        // The nine numbers follow, separated by blanks or line ends; the rest of the line
        // that holds c is ignored.
        float* values[9] = {&entry.fa[0], &entry.fb[0], &entry.fa[1], &entry.fb[1], &entry.fa[2],
                            &entry.fb[2], &entry.fa[3], &entry.fb[3], &entry.fc};
        std::size_t line = i + 1;
        std::size_t read = 0;
        while (read < 9 && line < lines.size()) {
            std::vector<std::string_view> words = SplitWords(lines[line]);
            for (std::string_view word : words) {
                if (read == 9) break;
                switch (ReadSingle(word, *values[read])) {
                case SingleStatus::Read: break;
                case SingleStatus::NotANumber: throw fail(line, "broken coefficient");
                case SingleStatus::OutOfRange: throw fail(line, "coefficient out of range");
                }
                ++read;
            }
            ++line;
        }
        if (read < 9) throw fail(i, "fewer than 9 coefficients");
        // f = sum of a exp(-b s^2) + c stays bounded only while every b is 0 or above.
        for (float b : entry.fb)
            if (!(b >= 0.0f)) throw fail(i, "b coefficient of " + element + " below 0");
        // The scattering factor at sin(theta)/lambda = 0 is the sum a1 + a2 + a3 + a4 + c;
        // coefficients whose sum is beyond a Single give no scattering factor.
        float f0 = entry.fc;
        for (float a : entry.fa) f0 += a;
        if (!std::isfinite(f0)) throw fail(i, "sum of coefficients out of range");
        return entry;
    }
    throw StructureError("LB.FFT has no entry for atomic number " + std::to_string(atomicNumber));
}

void ReadFormFactors(const std::vector<std::string>& tableLines, const AtomList& atoms,
                     FormFactorTable& table) {
    if (std::size_t line = FirstOverlongLine(tableLines))
        throw StructureError(LineMessage("LB.FFT", line, OverlongLineReason));
    // Each element's entry is looked up once, however many atoms share it.
    std::array<bool, MaxAtomicNumber + 1> found{};
    for (const AtomSite& atom : atoms) {
        if (atom.atomic_number < 1 || atom.atomic_number > MaxAtomicNumber)
            throw StructureError("atomic number " + std::to_string(atom.atomic_number) +
                                 " not in 1-106");
        const std::size_t z = static_cast<std::size_t>(atom.atomic_number);
        if (found[z]) continue;
        table.element[z] = FindFormFactorEntry(tableLines, atom.atomic_number);
        found[z] = true;
    }
}

std::shared_ptr<const std::vector<std::string>> ReadFormFactorTableFile() {
    auto lines = ReadTableLines(FormFactorTableFile);
    if (!lines) throw StructureError("File LB.FFT does not exist!");
    return lines;
}

float ScatteringFactor(const FormFactorTable& table, int atomicNumber, float s2) {
    if (atomicNumber < 1 || atomicNumber > MaxAtomicNumber) return 0;
    const FormFactorEntry& e = table.element[static_cast<std::size_t>(atomicNumber)];
    float f = 0;
    for (std::size_t i = 0; i < 4; ++i) f += e.fa[i] * std::exp(-e.fb[i] * s2);
    return f + e.fc;
}

CellMass ComputeCellMass(const FormFactorTable& table, const AtomList& cellAtoms, float volume) {
    CellMass result;
    for (const AtomSite& atom : cellAtoms) {
        if (atom.atomic_number < 1 || atom.atomic_number > MaxAtomicNumber) continue;
        result.cell_mass += table.element[static_cast<std::size_t>(atom.atomic_number)].mass;
    }
    if (!std::isfinite(result.cell_mass)) throw StructureError("cell mass out of range");
    result.density = result.cell_mass / 0.6022169f / volume;
    if (!std::isfinite(result.density)) throw StructureError("density out of range");
    return result;
}

} // namespace lambro
