#include "colors/continuous_count.h"

#include <cmath>

namespace zentrova {

// The result is a float: ln(|z|^2) in double, its logarithm in float, each far cheaper than in
// extended precision and together within a few float steps of it; a drawing pays this once for
// every point it computes.
float ContinuousCount(std::int32_t count, std::int32_t extraSteps, double normSquared) {
    if (!(normSquared > 0.0))
        return kInteriorCount;
    const double steps = static_cast<double>(count) + static_cast<double>(extraSteps);
    if (!(normSquared > 1.0))
        return static_cast<float>(steps);
    // log2(ln|z|) = log2(ln(|z|^2) / 2) = log2(ln(|z|^2)) - 1.
    return static_cast<float>(
        steps + 2.0 - static_cast<double>(std::log2(static_cast<float>(std::log(normSquared)))));
}

} // namespace zentrova
