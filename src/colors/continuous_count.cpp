#include "colors/continuous_count.h"

#include "colors/gradient.h"

namespace zentrova {

// The result is a float, and both logarithms come from QuickLog2 (within 1e-9 each, far below a
// float step of any count >= 1): a drawing pays this once for every point it computes, and the
// library's log and log2f took a sixth of a drawing with little iteration.
float ContinuousCount(std::int32_t count, std::int32_t extraSteps, double normSquared) {
    if (!(normSquared > 0.0))
        return kInteriorCount;
    const double steps = static_cast<double>(count) + static_cast<double>(extraSteps);
    if (!(normSquared > 1.0))
        return static_cast<float>(steps);
    constexpr double kLn2 = 0.69314718055994531;
    // log2(ln|z|) = log2(ln(|z|^2) / 2) = log2(ln(|z|^2)) - 1; a normSquared above the largest
    // double (never handed over) would be read as its bits say.
    const double lnNorm = QuickLog2(normSquared) * kLn2;
    return static_cast<float>(steps + 2.0 - QuickLog2(lnNorm));
}

} // namespace zentrova
