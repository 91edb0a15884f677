/*
 * Reads the anomalous dispersion table into per-element point lists and interpolates f' and f''
 * from them. ReadDispersionTableFile loads the whole file as lines, and ReadDispersion then calls
 * FindDispersionEntry once per atom, filling the table slot of that atom's atomic number. Atoms of
 * the same element are therefore parsed again, and each read replaces the one before. DispersionAt
 * uses only the filled table and never the lines, and every parse failure names a one-based line
 * of LB.ANO.
 */
#include "crystal/anomalous_dispersion.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "base/number_reading.h"
#include "platform/dos_files.h"

namespace lambro {

namespace {

// Only the name shown in line messages; the file itself is opened through DispersionTableFile.
constexpr const char* FileName = "LB.ANO";
// More points than any element needs: a header announcing more is broken.
constexpr long MaxPoints = 100000;

Outcome LineFailure(std::size_t index, const std::string& reason) {
    return Failed(LineMessage(FileName, index + 1, reason));
}

} // namespace

Outcome FindDispersionEntry(const std::vector<std::string>& lines, int atomicNumber,
                            DispersionPoints& points) {
    // The trailing blank keeps element 1 from matching other headers: "#1 " is no prefix of "#12
    // ".
    const std::string key = "#" + std::to_string(atomicNumber) + " ";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Only the first matching header is used; later headers for the same element are never
        // looked at.
        if (lines[i].compare(0, key.size(), key) != 0) continue;
        if (lines[i].size() > MaxTextLength) return LineFailure(i, OverlongLineReason);
        const std::vector<std::string_view> header = SplitWords(lines[i]);
        std::optional<long> count;
        // The header must have exactly four words, the fourth being the point count; any other
        // word count leaves count empty and fails below.
        if (header.size() == 4) count = WholeNumberOf(header[3]);
        if (!count || *count < 1 || *count > MaxPoints)
            return LineFailure(i, "header needs \"#Z symbol source points\"");
        DispersionPoints read;
        for (long n = 0; n < *count; ++n) {
            const std::size_t at = i + 1 + static_cast<std::size_t>(n);
            // A line starting with "#" is the next header, so the entry has fewer points than
            // announced; when the lines run out, the last line is named instead.
            if (at >= lines.size() || lines[at].compare(0, 1, "#") == 0)
                return LineFailure(at < lines.size() ? at : lines.size() - 1,
                                   "element " + std::to_string(atomicNumber) + " has " +
                                       std::to_string(n) + " of " + std::to_string(*count) +
                                       " points");
            if (lines[at].size() > MaxTextLength) return LineFailure(at, OverlongLineReason);
            const std::vector<std::string_view> words = SplitWords(lines[at]);
            if (words.size() != 3) return LineFailure(at, "needs wavelength, f' and f''");
            float values[3] = {};
            for (int w = 0; w < 3; ++w) {
                switch (ReadSingle(words[static_cast<std::size_t>(w)], values[w])) {
                case SingleStatus::Read: break;
                case SingleStatus::NotANumber: return LineFailure(at, "broken number");
                case SingleStatus::OutOfRange: return LineFailure(at, "number out of range");
                }
            }
            // Written as !(x > 0) so that a NaN wavelength is refused too.
            if (!(values[0] > 0)) return LineFailure(at, "wavelength not above 0");
            // DispersionAt's upper_bound search needs strictly increasing wavelengths, so an equal
            // wavelength is refused as well.
            if (!read.wavelength.empty() && !(values[0] > read.wavelength.back()))
                return LineFailure(at, "wavelength not above the one before");
            read.wavelength.push_back(values[0]);
            read.fp.push_back(values[1]);
            read.fdp.push_back(values[2]);
        }
        // points changes only once the whole entry has been read, so a failure leaves its earlier
        // contents.
        points = std::move(read);
        return Succeeded();
    }
    return Failed("no f' f'' for element " + std::to_string(atomicNumber) + " in LB.ANO");
}

Outcome ReadDispersion(const std::vector<std::string>& lines, const AtomList& atoms,
                       DispersionTable& table) {
    for (const AtomSite& atom : atoms) {
        const int z = atom.atomic_number;
        // A Z outside 1 to MaxAtomicNumber would index past the table, so it fails before any
        // lookup.
        if (z < 1 || z > MaxAtomicNumber)
            return Failed("no f' f'' for element " + std::to_string(z) + " in LB.ANO");
        Outcome read = FindDispersionEntry(lines, z, table.element[static_cast<std::size_t>(z)]);
        if (!read.ok()) return read;
    }
    return Succeeded();
}

Outcome ReadDispersionTableFile(std::vector<std::string>& lines) {
    // Cleared first, so lines is empty when the file is missing.
    lines.clear();
    if (!FileExists(DispersionTableFile) || !ReadWholeTextLines(DispersionTableFile, lines))
        return Failed("File LB.ANO does not exist!");
    return Succeeded();
}

DispersionTerms DispersionAt(const DispersionTable& table, int atomicNumber, float wavelength) {
    if (atomicNumber < 1 || atomicNumber > MaxAtomicNumber) return {};
    const DispersionPoints& p = table.element[static_cast<std::size_t>(atomicNumber)];
    const std::vector<float>& w = p.wavelength;
    if (w.empty()) return {};
    // A NaN wavelength also fails this test and gets the first point's values.
    if (!(wavelength > w.front())) return {p.fp.front(), p.fdp.front()};
    if (!(wavelength < w.back())) return {p.fp.back(), p.fdp.back()};
    // The first point above the wavelength and the one before it.
    const std::size_t upper =
        static_cast<std::size_t>(std::upper_bound(w.begin(), w.end(), wavelength) - w.begin());
    // Here the wavelength lies strictly between the ends, so upper is at least 1 and below the
    // size, and lower is a valid index.
    const std::size_t lower = upper - 1;
    // An exact match returns the stored point, free of any rounding from t.
    if (w[lower] == wavelength) return {p.fp[lower], p.fdp[lower]};
    // Example: points at 1.0 and 2.0 with f' 0.2 and 0.4 give t = 0.5 at 1.5, and f' is 0.3.
    const double t =
        (static_cast<double>(wavelength) - w[lower]) / (static_cast<double>(w[upper]) - w[lower]);
    return {
        static_cast<float>(p.fp[lower] + t * (static_cast<double>(p.fp[upper]) - p.fp[lower])),
        static_cast<float>(p.fdp[lower] + t * (static_cast<double>(p.fdp[upper]) - p.fdp[lower]))};
}

} // namespace lambro
