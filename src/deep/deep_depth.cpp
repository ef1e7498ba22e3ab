#include "deep/deep_depth.h"

#include <cmath>
#include <limits>

namespace zentrova::deep {

namespace {

// The 80-bit value rounded to double when that double is a normal number, else kept.
long double AsStoredStep(long double step) {
    const double stored = static_cast<double>(step);
    return std::isnormal(stored) ? static_cast<long double>(stored) : step;
}

} // namespace

DeepSteps DeepPixelSteps(double magnitude, double aspect, int height) {
    DeepSteps steps;
    steps.im = AsStoredStep(1.0L / (static_cast<long double>(height) * magnitude));
    steps.re = AsStoredStep(steps.im * static_cast<long double>(aspect));
    return steps;
}

bool NeedsPerturbation(double magnitude, double aspect, int height) {
    const DeepSteps steps = DeepPixelSteps(magnitude, aspect, height);
    long double smallest = std::fabs(steps.im);
    if (steps.re != 0.0L)
        smallest = std::fmin(smallest, std::fabs(steps.re));
    return std::isfinite(smallest) && smallest > 0.0L && smallest < kStandardStepLimit;
}

} // namespace zentrova::deep
