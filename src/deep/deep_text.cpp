#include "deep/deep_text.h"

#include "deep/deep_depth.h"
#include "deep/mp_text.h"

#include <algorithm>
#include <cmath>

namespace zentrova::deep {

namespace {

// Ample for any text a record holds (255 characters, about 850 bits) plus the pixel offsets.
constexpr mpfr_prec_t kTextBits = 1200;

// What the new centre is computed from: the old centre, read in full.
struct ReadCentre {
    std::optional<MpReal> re;
    std::optional<MpReal> im; // displayed imaginary part
    DeepCentreTexts error;
};

ReadCentre Read(const DeepCentreView& view) {
    ReadCentre centre;
    int pos = 0;
    centre.re = ReadMpReal(view.realText, kTextBits, &pos);
    if (!centre.re) {
        centre.error.error = DeepTextError::RealPart;
        centre.error.errorPos = pos;
        return centre;
    }
    centre.im = ReadMpReal(view.imagText, kTextBits, &pos);
    if (!centre.im) {
        centre.error.error = DeepTextError::ImaginaryPart;
        centre.error.errorPos = pos;
    }
    return centre;
}

bool UsableSteps(const DeepSteps& steps) {
    return std::isfinite(steps.re) && std::isfinite(steps.im) && steps.im != 0.0L;
}

// target := base + k * step, exactly (k * step fits easily in kTextBits).
void AddOffset(MpReal& target, const MpReal& base, long double k, long double step) {
    MpReal offset(kTextBits);
    mpfr_set_ld(offset.get(), k, MPFR_RNDN);
    MpReal s(kTextBits);
    mpfr_set_ld(s.get(), step, MPFR_RNDN);
    mpfr_mul(offset.get(), offset.get(), s.get(), MPFR_RNDN);
    mpfr_add(target.get(), base.get(), offset.get(), MPFR_RNDN);
}

// Both coordinates as texts for a view of `magnitude`, or TooLong.
DeepCentreTexts Write(const MpReal& re, const MpReal& im, const DeepCentreView& view,
                      double magnitude) {
    DeepCentreTexts texts;
    const MpReal* parts[2] = {&re, &im};
    std::string* out[2] = {&texts.realText, &texts.imagText};
    for (int k = 0; k < 2; ++k) {
        const long exponent = mpfr_zero_p(parts[k]->get()) ? 0 : DecimalExponent(*parts[k]);
        const int digits = CentreDigitsNeeded(exponent, magnitude, view.aspect, view.height);
        if (digits + 8 > kMaxCentreTextLength) {
            return DeepCentreTexts{{}, {}, DeepTextError::TooLong, 0};
        }
        *out[k] = MpToSciText(*parts[k], digits);
    }
    return texts;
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
    ReadCentre centre = Read(view);
    if (!centre.error.ok())
        return centre.error;
    const DeepSteps steps = DeepPixelSteps(view.magnitude, view.aspect, view.height);
    if (!UsableSteps(steps))
        return DeepCentreTexts{{}, {}, DeepTextError::BadView, 0};
    MpReal re(kTextBits);
    MpReal im(kTextBits);
    AddOffset(re, *centre.re, x - view.width / 2.0L, steps.re);
    AddOffset(im, *centre.im, -(y - view.height / 2.0L), steps.im);
    return Write(re, im, view, newMagnitude);
}

DeepCentreTexts DeepZoomAboutPixel(const DeepCentreView& view, int x, int y, double newMagnitude) {
    ReadCentre centre = Read(view);
    if (!centre.error.ok())
        return centre.error;
    const DeepSteps steps = DeepPixelSteps(view.magnitude, view.aspect, view.height);
    const DeepSteps newSteps = DeepPixelSteps(newMagnitude, view.aspect, view.height);
    if (!UsableSteps(steps) || !UsableSteps(newSteps))
        return DeepCentreTexts{{}, {}, DeepTextError::BadView, 0};
    // The point under the pixel, then back from it by the pixel's offset in the new view.
    MpReal re(kTextBits);
    MpReal im(kTextBits);
    const long double dx = x - view.width / 2.0L;
    const long double dy = y - view.height / 2.0L;
    AddOffset(re, *centre.re, dx, steps.re);
    AddOffset(im, *centre.im, -dy, steps.im);
    AddOffset(re, re, -dx, newSteps.re);
    AddOffset(im, im, dy, newSteps.im);
    return Write(re, im, view, newMagnitude);
}

DeepCentreTexts DeepMovedCentre(const DeepCentreView& view, int dx, int dy) {
    ReadCentre centre = Read(view);
    if (!centre.error.ok())
        return centre.error;
    const DeepSteps steps = DeepPixelSteps(view.magnitude, view.aspect, view.height);
    if (!UsableSteps(steps))
        return DeepCentreTexts{{}, {}, DeepTextError::BadView, 0};
    MpReal re(kTextBits);
    MpReal im(kTextBits);
    AddOffset(re, *centre.re, dx, steps.re);
    AddOffset(im, *centre.im, -dy, steps.im);
    return Write(re, im, view, view.magnitude);
}

} // namespace zentrova::deep
