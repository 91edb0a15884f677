/*
 * Validates a measured pattern before it is drawn or fitted. The checks run in a fixed order and
 * stop at the first failure, whose message names the file and, for a bad value, the point, counted
 * from 1.
 */
#include "patterns/measured_pattern.h"

#include <cmath>

namespace lambro {

namespace {

Outcome PointFailure(const MeasuredPattern& p, std::size_t i, const std::string& what) {
    // i counts from 0, so 1 is added for the message.
    return Failed(p.name + ": point " + std::to_string(i + 1) + ": " + what);
}

} // namespace

Outcome CheckMeasuredPattern(const MeasuredPattern& p) {
    if (p.two_theta.empty()) return Failed(p.name + ": no data points");
    // Column lengths are compared first, so the loop below can index counts and sigma by any index
    // of two_theta.
    if (p.counts.size() != p.size() || (p.has_sigma() && p.sigma.size() != p.size()))
        return Failed(p.name + ": columns of different lengths");
    if (p.size() > MaxMeasuredPoints)
        return Failed(p.name + ": " + std::to_string(p.size()) + " points, more than " +
                      std::to_string(MaxMeasuredPoints));
    for (std::size_t i = 0; i < p.size(); ++i) {
        const double tt = p.two_theta[i], y = p.counts[i];
        if (!std::isfinite(tt) || !std::isfinite(y))
            return PointFailure(p, i, "not a finite number");
        if (std::fabs(tt) > 360.0) return PointFailure(p, i, "2-theta beyond 360 degrees");
        // The negated test also refuses equal neighbours: 10.0 followed by 10.0 fails at point 2.
        if (i > 0 && !(tt > p.two_theta[i - 1]))
            return PointFailure(p, i, "2-theta not increasing");
        if (y < 0.0) return PointFailure(p, i, "negative counts");
        // The negated form refuses NaN and infinite uncertainties as well as zero and negative
        // ones.
        if (p.has_sigma() && !(std::isfinite(p.sigma[i]) && p.sigma[i] > 0.0))
            return PointFailure(p, i, "uncertainty not above 0");
    }
    return Succeeded();
}

} // namespace lambro
