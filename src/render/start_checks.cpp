/*
 * Turns the Parameters window's texts into checked start values and then into a drawing setup.
 * CheckStartFields reads the fields in a fixed order. At each step it either writes a silent clamp
 * back into check.fields or lets a helper set the shared check.error and returns at once. values
 * is filled only at the very end, after the derived geometry proves finite. DrawingSetupOf and
 * MakeDrawingSetup build the drawing from such values.
 */
#include "render/start_checks.h"

#include "model/number_text.h"
#include "render/deep_start.h"

#include <algorithm>
#include <cmath>

namespace zentrova {
namespace {

// The position is the one the real parser reports for the bad character.
StartError fieldError(const char* firstLine, int position) {
    return {StartError::Kind::Field,
            std::string(firstLine) + "\nDigit number " + std::to_string(position)};
}

// Steps 3, 8, 9: real check, clamp to [low, high] written back into the text, integer check.
// Returns the integer value, or sets `error`.
std::optional<int> clampedInteger(std::string& text, const char* firstLine, int low, int high,
                                  std::optional<StartError>& error) {
    // The clamp judges the real value and rewrites the text to the bound, so the integer parse of
    // a clamped field sees a plain integer: "25000.7" with a high of 16000 becomes "16000", while
    // "100.5" in range stays as it is and fails the integer check.
    const RealParse real = ParseReal(text);
    if (!real.ok()) {
        error = fieldError(firstLine, real.errorPos);
        return std::nullopt;
    }
    if (real.value > high) {
        text = std::to_string(high);
    } else if (real.value < low) {
        text = std::to_string(low);
    }
    // On failure the message quotes the text after any clamp.
    const std::optional<int> value = ParseInteger(text);
    if (!value) {
        error = StartError{StartError::Kind::NotInteger, NotValidIntegerMessage(text)};
    }
    return value;
}

// Steps 6, 7, 13: a real value without range check.
std::optional<double> realValue(const std::string& text, const char* firstLine,
                                std::optional<StartError>& error) {
    const RealParse real = ParseReal(text);
    if (!real.ok()) {
        error = fieldError(firstLine, real.errorPos);
        return std::nullopt;
    }
    return real.value;
}

} // namespace

StartFields FieldsOfRecord(const FractalRecord& record) {
    StartFields fields;
    fields.optimization = record.Optimization.Str();
    fields.iterations = record.Iteractions.Str();
    fields.colors = record.Colors.Str();
    fields.realPart = record.RealPart.Str();
    fields.imagPart = record.ImaginaryPart.Str();
    fields.magnitude = record.Magnitudo.Str();
    fields.width = record.Width.Str();
    fields.height = record.Height.Str();
    fields.bailout = record.Bailout.Str();
    fields.priority = record.Priority.Str();
    fields.aspect = record.AspectRatio.Str();
    return fields;
}

// The interval is in days and the texts must match exactly. Any other text, including an empty
// one, gives 1e-05, the same as "Hight"; "Background" gives 0.
double RefreshIntervalFor(const std::string& priority) {
    if (priority == "Very Hight") {
        return 4e-05;
    }
    if (priority == "Hight") {
        return 1e-05;
    }
    if (priority == "Medium") {
        return 5e-06;
    }
    if (priority == "Low") {
        return 3e-06;
    }
    if (priority == "Background") {
        return 0.0;
    }
    return 1e-05;
}

// A start never takes a limit that Deep Zoom refuses to draw with.
static_assert(kDeepZoomMaxIter == deep::kDeepMaxIter);

std::int32_t MaxIterLimit(StartOptions options) {
    return options.deepZoom ? kDeepZoomMaxIter : kStandardMaxIter;
}

StartCheck CheckStartFields(const StartFields& input, StartOptions options) {
    StartCheck check;
    check.fields = input;
    StartFields& f = check.fields;
    std::optional<StartError>& error = check.error;
    StartValues v;

    // Iterations.
    const auto maxIter = clampedInteger(f.iterations, "Error in Iterations field.", 20,
                                        MaxIterLimit(options), error);
    // check.maxIter is set as soon as Iterations passes, before later fields are read, so a later
    // field error still reports the limit.
    if (!maxIter) {
        return check;
    }
    v.maxIter = *maxIter;
    check.maxIter = v.maxIter;

    // Centre, the imaginary part stored negated.
    // With Deep Zoom on also coordinates with exponents beyond the standard reader's.
    const auto re = options.deepZoom && DeepCentreValue(f.realPart)
                        ? DeepCentreValue(f.realPart)
                        : realValue(f.realPart, "Error in Real Part of Center field.", error);
    // With Deep Zoom on and a text the deep reader accepts, that value is used. Otherwise
    // realValue decides and sets error on failure, so only the standard reader's error is
    // reported.
    if (!re) {
        return check;
    }
    const auto im = options.deepZoom && DeepCentreValue(f.imagPart)
                        ? DeepCentreValue(f.imagPart)
                        : realValue(f.imagPart, "Error in Imaginary Part of Center field.", error);
    if (!im) {
        return check;
    }
    v.view.CenterRe = *re;
    // The entered imaginary part 0.5 is stored as CenterIm -0.5.
    v.view.CenterIm = -*im;

    // Magnitude; with Deep Zoom on also beyond a double's range.
    const auto magnitude = options.deepZoom && DeepMagnitudeValue(f.magnitude)
                               ? DeepMagnitudeValue(f.magnitude)
                               : realValue(f.magnitude, "Error in Magnitude field.", error);
    if (!magnitude) {
        return check;
    }
    v.view.MagnitudeValue = *magnitude;

    // Picture size.
    const auto width =
        clampedInteger(f.width, "Error in Width field.", kMinPictureSide, kMaxPictureSide, error);
    if (!width) {
        return check;
    }
    // The clamp to at most kMaxPictureSide keeps the side within std::int16_t.
    v.view.ImageWidth = static_cast<std::int16_t>(*width);
    const auto height =
        clampedInteger(f.height, "Error in Height field.", kMinPictureSide, kMaxPictureSide, error);
    if (!height) {
        return check;
    }
    v.view.ImageHeight = static_cast<std::int16_t>(*height);

    // Bailout, at least 1.
    const RealParse bailout = ParseReal(f.bailout);
    // Bailout is parsed here rather than through clampedInteger because it stays real and has only
    // a lower bound.
    if (!bailout.ok()) {
        error = fieldError("Error in Bailout field.", bailout.errorPos);
        return check;
    }
    v.bailout = bailout.value;
    if (v.bailout < 1.0) {
        // For example, "0.5" is rewritten to "1" and the value becomes 1.0.
        f.bailout.assign(1, '1');
        v.bailout = 1.0;
    }

    // Priority.
    v.refreshInterval = RefreshIntervalFor(f.priority);

    // Aspect.
    const auto aspect = realValue(f.aspect, "Error in Aspect field.", error);
    if (!aspect) {
        return check;
    }
    v.view.AspectValue = *aspect;

    // Checked before anything is drawn: the geometry must be finite.
    v.geometry = DeriveViewGeometry(v.view);
    // StepIm is tested first, so a geometry with both steps not finite reports the Magnitude
    // error. The origin message covers the case where only the rest is not finite.
    if (!v.geometry.IsFinite()) {
        if (!std::isfinite(v.geometry.StepIm)) {
            error = StartError{StartError::Kind::Field,
                               "Error in Magnitude field.\nThe magnitude must not be zero and "
                               "must give a finite picture height."};
        } else if (!std::isfinite(v.geometry.StepRe)) {
            error = StartError{StartError::Kind::Field,
                               "Error in Aspect field.\nThe aspect ratio gives a picture of no "
                               "finite width."};
        } else {
            error = StartError{StartError::Kind::Field,
                               "Error in Magnitude field.\nThe magnitude gives a picture beyond "
                               "the range of real numbers."};
        }
        return check;
    }

    // values is set only here, after every return on error, so values and error are never both
    // set.
    check.values = v;
    return check;
}

DrawingSetup DrawingSetupOf(const ViewParams& view, std::int32_t maxIter, double bailout,
                            std::vector<std::uint32_t> colors, OptimizationMode mode) {
    DrawingSetup setup;
    setup.geometry = DeriveViewGeometry(view);
    setup.width = view.ImageWidth;
    setup.height = view.ImageHeight;
    // The limit is capped at kStandardMaxIter before the narrowing to std::int16_t, so 50000
    // becomes 16000 and any larger limit is left to Deep Zoom.
    setup.limits = {static_cast<std::int16_t>(std::min(maxIter, kStandardMaxIter)), bailout};
    setup.colors = std::move(colors);
    setup.mode = mode;
    return setup;
}

DrawingSetup MakeDrawingSetup(const StartFields& fields, const StartValues& values,
                              std::vector<std::uint32_t> colors) {
    DrawingSetup setup =
        DrawingSetupOf(values.view, values.maxIter, values.bailout, std::move(colors),
                       OptimizationFromText(fields.optimization));
    // DrawingSetupOf leaves refreshInterval at its default, so the checked Priority interval is
    // copied in here.
    setup.refreshInterval = values.refreshInterval;
    return setup;
}

} // namespace zentrova
