/*
 * Derives a deep view's per-pixel step from its magnitude and reads numbers written beyond double
 * range. DeepPixelSteps works in 80-bit floats from a double magnitude, and NeedsPerturbation
 * tests the smaller step against kStandardStepLimit. ReadDeepMagnitude tries the standard parser
 * first and falls back to MPFR for well-formed text. DeepStepsOf combines these and takes an MPFR
 * path when the magnitude does not fit a double.
 */
#include "deep/deep_depth.h"

#include "deep/mp_text.h"
#include "model/number_text.h"

#include <cmath>
#include <limits>

namespace zentrova::deep {

namespace {

// The 80-bit value rounded to double when that double is a normal number, else kept.
long double AsStoredStep(long double step) {
    const double stored = static_cast<double>(step);
    // A normal double is kept so the stored step equals what double arithmetic would hold;
    // subnormal, zero or infinite roundings keep the 80-bit value instead.
    return std::isnormal(stored) ? static_cast<long double>(stored) : step;
}

} // namespace

DeepSteps DeepPixelSteps(double magnitude, double aspect, int height) {
    DeepSteps steps;
    // For example, height 1000 and magnitude 2 give an imaginary step of 1 / 2000 = 5e-4; the real
    // step is that times the aspect.
    steps.im = AsStoredStep(1.0L / (static_cast<long double>(height) * magnitude));
    steps.re = AsStoredStep(steps.im * static_cast<long double>(aspect));
    return steps;
}

bool NeedsPerturbation(double magnitude, double aspect, int height) {
    const DeepSteps steps = DeepPixelSteps(magnitude, aspect, height);
    long double smallest = std::fabs(steps.im);
    // A zero real step is skipped, so a zero aspect does not make the smallest step 0.
    if (steps.re != 0.0L)
        smallest = std::fmin(smallest, std::fabs(steps.re));
    // Zero or infinite steps, such as from a height or magnitude of 0, never ask for perturbation.
    return std::isfinite(smallest) && smallest > 0.0L && smallest < kStandardStepLimit;
}

namespace {} // namespace

DeepMagnitude ReadDeepMagnitude(std::string_view text) {
    DeepMagnitude result;
    const RealParse standard = ParseReal(text);
    if (standard.ok()) {
        result.ok = result.fitsDouble = true;
        result.value = standard.value;
        return result;
    }
    // Text that is not a number reports the standard parser's error position.
    if (!IsWellFormedNumber(text)) {
        result.errorPos = standard.errorPos;
        return result;
    }
    const std::optional<MpReal> value = ReadMpRealAnyRange(text, 64);
    // NaN, infinity and zero are rejected.
    if (!value || !mpfr_regular_p(value->get()))
        return result;
    // Magnitudes below 1 in absolute value, or with a decimal exponent above
    // kDeepMaxMagnitudeExponent, leave ok false.
    if (mpfr_cmpabs_ui(value->get(), 1) < 0 || DecimalExponent(*value) > kDeepMaxMagnitudeExponent)
        return result;
    long exponent = 0;
    // Splits the value into a long double mantissa and a separate binary exponent, so the exponent
    // is not limited by long double range.
    const long double mantissa = mpfr_get_ld_2exp(&exponent, value->get(), MPFR_RNDN);
    result.wide = WideFloat::Scaled(mantissa, exponent);
    result.ok = true;
    return result;
}

std::optional<double> DeepNumberValue(std::string_view text) {
    const RealParse standard = ParseReal(text);
    if (standard.ok())
        return standard.value;
    int errorPos = 0;
    const std::optional<MpReal> value = ReadMpRealAnyExponent(text, 64, &errorPos);
    if (!value)
        return std::nullopt;
    const double rounded = mpfr_get_d(value->get(), MPFR_RNDN);
    // A value too large for a double rounds to infinity and is rejected.
    if (!std::isfinite(rounded))
        return std::nullopt;
    return rounded;
}

DeepWideSteps DeepStepsOf(const DeepViewParams& p) {
    DeepWideSteps steps;
    double magnitude = p.magnitude;
    // A magnitude given as text takes precedence over p.magnitude.
    if (!p.magnitudeText.empty()) {
        const DeepMagnitude read = ReadDeepMagnitude(p.magnitudeText);
        if (!read.ok) {
            steps.errorPos = read.errorPos;
            return steps;
        }
        if (!read.fitsDouble) {
            MpReal step(64);
            MpReal magnitudeMp(64);
            mpfr_set_ld(magnitudeMp.get(), read.wide.Mantissa(), MPFR_RNDN);
            mpfr_mul_2si(magnitudeMp.get(), magnitudeMp.get(), read.wide.Exponent(), MPFR_RNDN);
            MpReal rows(96);
            // A 64-bit mantissa times a 32-bit height needs at most 96 bits, so the product is
            // exact.
            mpfr_mul_si(rows.get(), magnitudeMp.get(), p.height, MPFR_RNDN); // exact
            mpfr_ui_div(step.get(), 1, rows.get(), MPFR_RNDN);
            long exponent = 0;
            long double mantissa = mpfr_get_ld_2exp(&exponent, step.get(), MPFR_RNDN);
            steps.im = WideFloat::Scaled(mantissa, exponent);
            mpfr_mul_d(step.get(), step.get(), p.aspect, MPFR_RNDN);
            mantissa = mpfr_get_ld_2exp(&exponent, step.get(), MPFR_RNDN);
            steps.re = WideFloat::Scaled(mantissa, exponent);
            // A height of 0 makes rows 0 and the step infinite, so ok requires a positive height.
            steps.ok = p.height > 0;
            return steps;
        }
        magnitude = read.value;
    }
    // Magnitudes that fit a double go through DeepPixelSteps, so their steps match the standard
    // path.
    const DeepSteps standard = DeepPixelSteps(magnitude, p.aspect, p.height);
    steps.re = WideFloat(standard.re);
    steps.im = WideFloat(standard.im);
    steps.ok = true;
    return steps;
}

} // namespace zentrova::deep
