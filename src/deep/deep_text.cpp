#include "deep/deep_text.h"

#include "deep/deep_depth.h"
#include "deep/mp_text.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zentrova::deep {

namespace {

// The magnitude a text reads as (ReadDeepMagnitude), in 64 bits; nothing when it does not read.
std::optional<MpReal> MagnitudeOf(const std::string& magnitudeText) {
    const DeepMagnitude read = ReadDeepMagnitude(magnitudeText);
    if (!read.ok)
        return std::nullopt;
    MpReal value(64);
    if (read.fitsDouble) {
        mpfr_set_d(value.get(), read.value, MPFR_RNDN);
    } else {
        mpfr_set_ld(value.get(), read.wide.Mantissa(), MPFR_RNDN);
        mpfr_mul_2si(value.get(), value.get(), static_cast<long>(read.wide.Exponent()), MPFR_RNDN);
    }
    return value;
}

} // namespace

std::string DeepHalvedMagnitude(const std::string& magnitudeText, long halvings) {
    std::optional<MpReal> value = MagnitudeOf(magnitudeText);
    if (!value || halvings < 0)
        return {};
    mpfr_div_2si(value->get(), value->get(), halvings, MPFR_RNDN);
    std::string text = MpToSciText(*value, 21);
    return text.front() == ' ' ? text.substr(1) : text;
}

namespace {

// The precision of the new centre: every digit of the old texts and of the pixel offsets, and
// far below the new pixel step.
mpfr_prec_t TextBits(const DeepCentreView& view, const WideFloat& newStep) {
    const std::size_t longest = std::max(view.realText.size(), view.imagText.size());
    const mpfr_prec_t forText = static_cast<mpfr_prec_t>(4 * longest + 1200);
    const mpfr_prec_t forStep =
        static_cast<mpfr_prec_t>(std::max<std::int64_t>(0, -newStep.Exponent())) + 128;
    return std::max(forText, forStep);
}

// What the new centre is computed from: the old centre, read in full.
struct ReadCentre {
    std::optional<MpReal> re;
    std::optional<MpReal> im; // displayed imaginary part
    DeepCentreTexts error;
};

ReadCentre Read(const DeepCentreView& view, mpfr_prec_t bits) {
    ReadCentre centre;
    int pos = 0;
    centre.re = ReadMpRealAnyExponent(view.realText, bits, &pos);
    if (!centre.re) {
        centre.error.error = DeepTextError::RealPart;
        centre.error.errorPos = pos;
        return centre;
    }
    centre.im = ReadMpRealAnyExponent(view.imagText, bits, &pos);
    if (!centre.im) {
        centre.error.error = DeepTextError::ImaginaryPart;
        centre.error.errorPos = pos;
    }
    return centre;
}

// The steps of a view of `magnitudeText` (or `magnitude` when the text is empty).
DeepWideSteps StepsOf(const DeepCentreView& view, const std::string& magnitudeText,
                      double magnitude) {
    DeepViewParams params;
    params.magnitude = magnitude;
    params.magnitudeText = magnitudeText;
    params.aspect = view.aspect;
    params.height = view.height;
    DeepWideSteps steps = DeepStepsOf(params);
    if (steps.ok && (!isfinite(steps.re) || !isfinite(steps.im) || steps.im.IsZero()))
        steps.ok = false;
    return steps;
}

WideFloat Smallest(const DeepWideSteps& steps) {
    WideFloat step = fabs(steps.im);
    if (!steps.re.IsZero())
        step = fmin(step, fabs(steps.re));
    return step;
}

// target := base + k * step, exactly (k * step has at most 80 bits).
void AddOffset(MpReal& target, const MpReal& base, long double k, const WideFloat& step) {
    MpReal offset(target.Precision());
    mpfr_set_ld(offset.get(), k, MPFR_RNDN);
    MpReal s(64);
    mpfr_set_ld(s.get(), step.Mantissa(), MPFR_RNDN);
    mpfr_mul_2si(s.get(), s.get(), static_cast<long>(step.Exponent()), MPFR_RNDN);
    mpfr_mul(offset.get(), offset.get(), s.get(), MPFR_RNDN);
    mpfr_add(target.get(), base.get(), offset.get(), MPFR_RNDN);
}

// Significant digits for a coordinate of decimal exponent `exponent10` in a view whose smaller
// step is `step`: as CentreDigitsNeeded, for steps of any size.
long DigitsForStep(long exponent10, const WideFloat& step) {
    const long double log10Step =
        std::log10(std::fabs(step.Mantissa())) +
        static_cast<long double>(step.Exponent()) * 0.301029995663981195213738894724493L;
    const long stepExponent = static_cast<long>(std::floor(log10Step));
    return std::max<long>(exponent10 - (stepExponent - 2) + 1, kMinCentreDigits);
}

// Both coordinates as texts for the new view, or TooLong.
DeepCentreTexts Write(const MpReal& re, const MpReal& im, const DeepCentreView& view,
                      const std::string& magnitudeText, double magnitude,
                      const DeepWideSteps& newSteps, int maxLength) {
    DeepCentreTexts texts;
    const MpReal* parts[2] = {&re, &im};
    std::string* out[2] = {&texts.realText, &texts.imagText};
    const bool fitsDouble = magnitudeText.empty() || ReadDeepMagnitude(magnitudeText).fitsDouble;
    if (!magnitudeText.empty() && fitsDouble)
        magnitude = ReadDeepMagnitude(magnitudeText).value;
    for (int k = 0; k < 2; ++k) {
        const long exponent = mpfr_zero_p(parts[k]->get()) ? 0 : DecimalExponent(*parts[k]);
        const long digits = fitsDouble
                                ? CentreDigitsNeeded(exponent, magnitude, view.aspect, view.height)
                                : DigitsForStep(exponent, Smallest(newSteps));
        // Sign, ".", "E", sign and at least four exponent digits.
        const long exponentDigits =
            std::max<long>(4, static_cast<long>(std::to_string(std::labs(exponent)).size()));
        if (digits + 4 + exponentDigits > maxLength)
            return DeepCentreTexts{{}, {}, DeepTextError::TooLong, 0};
        *out[k] = MpToSciText(*parts[k], static_cast<int>(digits));
    }
    return texts;
}

// The zoom to the point (dx, dy) pixels from the centre, and when `aboutPixel` so that the
// pixel there keeps its point.
DeepCentreTexts Zoom(const DeepCentreView& view, const std::string& viewText, long double dx,
                     long double dy, const std::string& newText, double newMagnitude, int maxLength,
                     bool aboutPixel) {
    const DeepWideSteps steps = StepsOf(view, viewText, view.magnitude);
    const DeepWideSteps newSteps = StepsOf(view, newText, newMagnitude);
    if (!steps.ok || !newSteps.ok)
        return DeepCentreTexts{{}, {}, DeepTextError::BadView, 0};
    const mpfr_prec_t bits = TextBits(view, Smallest(newSteps));
    ReadCentre centre = Read(view, bits);
    if (!centre.error.ok())
        return centre.error;
    MpReal re(bits);
    MpReal im(bits);
    AddOffset(re, *centre.re, dx, steps.re);
    AddOffset(im, *centre.im, -dy, steps.im);
    if (aboutPixel) {
        // Back from the point by the pixel's offset in the new view.
        AddOffset(re, re, -dx, newSteps.re);
        AddOffset(im, im, dy, newSteps.im);
    }
    return Write(re, im, view, newText, newMagnitude, newSteps, maxLength);
}

// The offsets of pixel (x, y) from the centre of `view`.
long double OffsetX(const DeepCentreView& view, int x) {
    return x - view.width / 2.0L;
}
long double OffsetY(const DeepCentreView& view, int y) {
    return y - view.height / 2.0L;
}

} // namespace

int CentreDigitsNeeded(long exponent10, double magnitude, double aspect, int height) {
    const DeepSteps steps = DeepPixelSteps(magnitude, aspect, height);
    long double step = std::fabs(steps.im);
    if (steps.re != 0.0L)
        step = std::fmin(step, std::fabs(steps.re));
    if (!std::isfinite(step) || step == 0.0L)
        return kMinCentreDigits;
    // The last digit is worth 10^(exponent10 - digits + 1) <= 10^(floor(log10 step) - 2).
    const long stepExponent = static_cast<long>(std::floor(std::log10(step)));
    const long digits = exponent10 - (stepExponent - 2) + 1;
    return static_cast<int>(std::clamp<long>(digits, kMinCentreDigits, 100000));
}

DeepCentreTexts DeepPixelCentre(const DeepCentreView& view, int x, int y, double newMagnitude) {
    return Zoom(view, {}, OffsetX(view, x), OffsetY(view, y), {}, newMagnitude,
                kMaxCentreTextLength, false);
}

DeepCentreTexts DeepZoomAboutPixel(const DeepCentreView& view, int x, int y, double newMagnitude) {
    return Zoom(view, {}, OffsetX(view, x), OffsetY(view, y), {}, newMagnitude,
                kMaxCentreTextLength, true);
}

DeepCentreTexts DeepPixelCentre(const DeepCentreView& view, int x, int y,
                                const DeepZoomTarget& target) {
    if (target.magnitudeText.empty())
        return DeepCentreTexts{{}, {}, DeepTextError::BadView, 0};
    return Zoom(view, target.viewMagnitudeText, OffsetX(view, x), OffsetY(view, y),
                target.magnitudeText, 0.0, target.maxLength, false);
}

DeepCentreTexts DeepZoomAboutPixel(const DeepCentreView& view, int x, int y,
                                   const DeepZoomTarget& target) {
    if (target.magnitudeText.empty())
        return DeepCentreTexts{{}, {}, DeepTextError::BadView, 0};
    return Zoom(view, target.viewMagnitudeText, OffsetX(view, x), OffsetY(view, y),
                target.magnitudeText, 0.0, target.maxLength, true);
}

std::string DeepScaledMagnitude(const std::string& magnitudeText, double factor) {
    const DeepMagnitude read = ReadDeepMagnitude(magnitudeText);
    if (!read.ok || !std::isfinite(factor) || factor == 0.0)
        return {};
    MpReal value(64);
    if (read.fitsDouble) {
        mpfr_set_d(value.get(), read.value, MPFR_RNDN);
    } else {
        mpfr_set_ld(value.get(), read.wide.Mantissa(), MPFR_RNDN);
        mpfr_mul_2si(value.get(), value.get(), static_cast<long>(read.wide.Exponent()), MPFR_RNDN);
    }
    mpfr_mul_d(value.get(), value.get(), factor, MPFR_RNDN);
    std::string text = MpToSciText(value, 17);
    return text.front() == ' ' ? text.substr(1) : text;
}

DeepCentreTexts DeepMovedCentre(const DeepCentreView& view, int dx, int dy) {
    return Zoom(view, {}, dx, dy, {}, view.magnitude, kMaxCentreTextLength, false);
}

DeepCentreTexts DeepMovedCentre(const DeepCentreView& view, int dx, int dy,
                                const DeepZoomTarget& target) {
    return Zoom(view, target.viewMagnitudeText, dx, dy, target.viewMagnitudeText, view.magnitude,
                target.maxLength, false);
}

} // namespace zentrova::deep
