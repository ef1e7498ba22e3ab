/*
 * Connects a checked start to Deep Zoom. It decides whether a view draws by perturbation, reads
 * the Magnitude and centre texts that Deep Zoom accepts, builds the DeepViewParams a preparation
 * takes, and turns a failed preparation into an error message for the field at fault. DrawsDeep
 * and TooDeepForStandard share NeedsPerturbation's test, and DeepParamsOf carries the centre and
 * magnitude texts so that every digit reaches the deep view.
 */
#include "render/deep_start.h"

#include "deep/deep_depth.h"

#include <cmath>
#include <limits>

namespace zentrova {

bool TooDeepForStandard(const StartValues& values) {
    return deep::NeedsPerturbation(values.view.MagnitudeValue, values.view.AspectValue,
                                   values.view.ImageHeight);
}

bool DrawsDeep(const StartValues& values, StartOptions options) {
    return options.deepZoom && DrawsDeep(values.view, values.maxIter);
}

bool DrawsDeep(const ViewParams& view, std::int32_t maxIter) {
    // Either reason is enough: a shallow view whose limit exceeds kStandardMaxIter also goes deep,
    // since the standard kernel takes its limit as an int16_t.
    return deep::NeedsPerturbation(view.MagnitudeValue, view.AspectValue, view.ImageHeight) ||
           maxIter > kStandardMaxIter;
}

deep::DeepViewParams DeepParamsOf(const StartFields& fields, const StartValues& values) {
    deep::DeepViewParams params =
        DeepParamsOf(fields.realPart, fields.imagPart, values.view, values.maxIter, values.bailout);
    // The numeric magnitude may be clamped to the largest double (DeepMagnitudeValue), so the text
    // is carried for the deep view to read exactly.
    params.magnitudeText = fields.magnitude;
    return params;
}

std::optional<double> DeepCentreValue(const std::string& text) {
    return deep::DeepNumberValue(text);
}

std::optional<double> DeepMagnitudeValue(const std::string& text) {
    const deep::DeepMagnitude read = deep::ReadDeepMagnitude(text);
    if (!read.ok)
        return std::nullopt;
    if (read.fitsDouble)
        return read.value;
    // Beyond a double's range: the largest double with the mantissa's sign, so "1E+5000" gives the
    // double maximum, enough for NeedsPerturbation to choose Deep Zoom.
    return std::copysign(std::numeric_limits<double>::max(),
                         static_cast<double>(read.wide.Mantissa()));
}

deep::DeepViewParams DeepParamsOf(const std::string& realText, const std::string& imagText,
                                  const ViewParams& view, std::int32_t maxIter, double bailout) {
    deep::DeepViewParams params;
    params.realText = realText;
    params.imagText = imagText;
    params.magnitude = view.MagnitudeValue;
    params.aspect = view.AspectValue;
    params.width = view.ImageWidth;
    params.height = view.ImageHeight;
    params.maxIter = maxIter;
    params.bailout = bailout;
    return params;
}

std::string DeepPrepareMessage(const deep::DeepPrepared& prepared) {
    using deep::DeepViewError;
    // Only the four field errors append this digit position; the other messages go without it.
    const std::string at = "\nDigit number " + std::to_string(prepared.errorPos);
    switch (prepared.error) {
    case DeepViewError::RealPart:
        return "Error in Real Part of Center field." + at;
    case DeepViewError::ImaginaryPart:
        return "Error in Imaginary Part of Center field." + at;
    case DeepViewError::SeedRealPart:
        return "Error in the real part of the Julia seed." + at;
    case DeepViewError::SeedImaginaryPart:
        return "Error in the imaginary part of the Julia seed." + at;
    case DeepViewError::NotEnoughMemory:
        return "Not enough memory";
    case DeepViewError::BadLimit:
        return "Error in Iterations field.\nDeep Zoom draws with at most " +
               std::to_string(deep::kDeepMaxIter) + " iterations.";
    case DeepViewError::BadView:
        return "Error in Magnitude field.\nDeep Zoom cannot draw a picture of this magnitude.";
    case DeepViewError::None:
    case DeepViewError::Cancelled:
        break;
    }
    // None and Cancelled give the empty string.
    return {};
}

} // namespace zentrova
