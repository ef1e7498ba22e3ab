#pragma once
// Where a start hands its view to Deep Zoom, and what it hands over.

#include "deep/deep_view.h"
#include "render/start_checks.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zentrova {

// Shown once a run, without blocking, when a start with Deep Zoom off draws a view whose pixels
// doubles cannot place.
inline constexpr std::string_view kDeepZoomNotice =
    "This view is too deep for the standard drawing: neighbouring pixels share one point, so "
    "the picture breaks into stripes and blocks. Options > Deep Zoom draws it sharply.";

// The view of a start is too deep for doubles (NeedsPerturbation).
bool TooDeepForStandard(const StartValues& values);

// With Deep Zoom on, the start draws by perturbation: its view is too deep for doubles, or its
// iteration limit lies beyond the standard kernel's 16000. Otherwise it is the standard drawing.
bool DrawsDeep(const StartValues& values, StartOptions options);
// The same for `view` with limit `maxIter`, Deep Zoom on.
bool DrawsDeep(const ViewParams& view, std::int32_t maxIter);

// The view a Deep Zoom start prepares: the centre texts as the fields hold them (every digit
// counts), the numbers as the start checks read them.
deep::DeepViewParams DeepParamsOf(const StartFields& fields, const StartValues& values);
// The same from the centre texts, the view's numbers, the limit and the bailout.
deep::DeepViewParams DeepParamsOf(const std::string& realText, const std::string& imagText,
                                  const ViewParams& view, std::int32_t maxIter, double bailout);

// The Magnitude field's value for a start with Deep Zoom on: the standard reading, or for a
// text beyond a double's range that Deep Zoom draws (ReadDeepMagnitude: e.g. "1E+5000") the
// largest double of its sign, which makes the view too deep for doubles; the drawing then reads
// the text itself (DeepParamsOf carries it). Nothing for any other text.
std::optional<double> DeepMagnitudeValue(const std::string& text);

// A centre field's value for a start with Deep Zoom on: the standard reading, or for a text
// whose exponent lies beyond the standard reader's (e.g. "1.5E-6000") its value rounded to a
// double (DeepNumberValue). Nothing for any other text.
std::optional<double> DeepCentreValue(const std::string& text);

// The message of a preparation that failed (not for Cancelled, which says nothing).
std::string DeepPrepareMessage(const deep::DeepPrepared& prepared);

} // namespace zentrova
