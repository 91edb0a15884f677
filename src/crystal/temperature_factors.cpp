/*
 * Checks that every B lies in 0..100 in cell-file order and reports the first atom that does not.
 * Also gives the exponential damping factor of one atom.
 */
#include "crystal/temperature_factors.h"

#include <algorithm>
#include <cmath>

#include "base/number_reading.h"
#include "base/text_format.h"

namespace lambro {

Outcome CheckTemperatureFactors(const AtomList& atoms, const std::string& cellFileName) {
    std::vector<const AtomSite*> inFileOrder;
    for (const AtomSite& atom : atoms) inFileOrder.push_back(&atom);
    // The list holds the last atom first, so sorting the pointers by index restores file order.
    std::sort(inFileOrder.begin(), inFileOrder.end(),
              [](const AtomSite* a, const AtomSite* b) { return a->index < b->index; });
    const std::size_t slash = cellFileName.find_last_of("\\/");
    const std::string name =
        slash == std::string::npos ? cellFileName : cellFileName.substr(slash + 1);
    for (const AtomSite* atom : inFileOrder) {
        // A NaN B fails both comparisons and is reported.
        if (atom->b_factor >= SmallestB && atom->b_factor <= LargestB) continue;
        return Failed(LineMessage(name, static_cast<std::size_t>(atom->index) + 2,
                                  "B " + RealToText(atom->b_factor, 1, 2) + " not in 0-100 A^2"));
    }
    return Succeeded();
}

// For example, B=1 and s2=0.25 give exp(-0.25), about 0.78.
double TemperatureFactor(float b, double s2) { return std::exp(-static_cast<double>(b) * s2); }

} // namespace lambro
