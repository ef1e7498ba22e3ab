#pragma once
// The checks and clamps a start makes on the Parameters window's texts, as pure steps.

#include "model/fractal_record.h"
#include "model/view_geometry.h"
#include "render/passes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zentrova {

// The texts of the Parameters window that a start reads.
struct StartFields {
    std::string optimization; // ComboBox2
    std::string iterations;   // edIter
    std::string colors;       // ComboBox1
    std::string realPart;     // edRPoc
    std::string imagPart;     // edIPoC
    std::string magnitude;    // edMagnit
    std::string width;        // edWidth
    std::string height;       // edHeight
    std::string bailout;      // edBailout
    std::string priority;     // ComboBox3
    std::string aspect;       // edAspectR
    bool operator==(const StartFields&) const = default;
};

// What a start is allowed beyond the fields: Deep Zoom raises the iteration limit.
struct StartOptions {
    bool deepZoom = false;
};

// The highest iteration limit a start takes: 16000, or 100,000,000 with Deep Zoom.
inline constexpr std::int32_t kStandardMaxIter = 16000;
inline constexpr std::int32_t kDeepZoomMaxIter = 100000000;
std::int32_t MaxIterLimit(StartOptions options);

// The sides of a picture a start allows, in pixels: a text beyond them is clamped to them.
inline constexpr int kMinPictureSide = 20;
inline constexpr int kMaxPictureSide = 2000;

// The values a start derives when every field is good.
struct StartValues {
    std::int32_t maxIter = 0; // at most 16000 unless Deep Zoom is on
    ViewParams view;          // CenterIm negated
    ViewGeometry geometry;    // derived from view, finite
    double bailout = 1.0;
    double refreshInterval = 1e-05;
};

struct StartError {
    enum class Kind {
        Field, // warning box, caption "Warning": message is the field line, "\n", "Digit number N"
        NotInteger, // general error report (stop icon): message is "'<text>' is not a valid integer
                    // value"
    };
    Kind kind = Kind::Field;
    std::string message;
};

struct StartCheck {
    StartFields fields;                  // the texts after the silent clamps, to write back
    std::optional<std::int32_t> maxIter; // set once the Iterations field has passed
    std::optional<StartValues> values;   // set when every field is good
    std::optional<StartError> error;     // the first bad field, in the order the start reads them
};

// The record's texts as the Parameters window holds them after an open.
StartFields FieldsOfRecord(const FractalRecord& record);

// Refresh interval in days for a Priority text (exact comparison; others give 1e-05).
double RefreshIntervalFor(const std::string& priority);

// Checks the fields in the start's order and stops at the
// first bad one, which is the error reported; nothing else is judged after it.
// - Iterations, width, height: real check, then the silent clamp (above 16000 -> "16000", or
//   with Deep Zoom above 100000000 -> "100000000"; below 20 -> "20"; sides above 2000 -> "2000",
//   below 20 -> "20"), then the integer check of the possibly rewritten text; a text like "100.5",
//   "1e3", "50.0" fails it with Kind::NotInteger.
// - Bailout below 1.0 -> "1" and 1.0. Centre, magnitude, aspect: no range check.
// - Field errors: "Error in <Field> field.\nDigit number <pos>".
// - `fields` always holds the texts after the clamps of every step reached, including the step
//   that failed and every step before it (so a clamp survives a later failure, as in the
//   original program); fields after the failing one are returned as given.
// - Mend of ours: when every field is good but the derived geometry is not finite (a magnitude
//   of 0, a subnormal magnitude, ...), the start is refused with Kind::Field:
//     StepIm not finite -> "Error in Magnitude field.\nThe magnitude must not be zero and must
//                           give a finite picture height."
//     StepRe not finite -> "Error in Aspect field.\nThe aspect ratio gives a picture of no
//                           finite width."
//     an origin not finite -> "Error in Magnitude field.\nThe magnitude gives a picture beyond
//                           the range of real numbers."
// - `values` is set exactly when `error` is not; then values.geometry.IsFinite() holds.
StartCheck CheckStartFields(const StartFields& fields, StartOptions options = {});

// The drawing of `view` with `colors` (maxIter + 1 entries) in `mode`. A limit above 16000 is
// left to a Deep Zoom drawing (DrawingSetup::deep); limits.maxIter then holds 16000.
DrawingSetup DrawingSetupOf(const ViewParams& view, std::int32_t maxIter, double bailout,
                            std::vector<std::uint32_t> colors, OptimizationMode mode);

// The drawing a successful check describes, painted with `colors` (maxIter + 1 entries). A
// limit above 16000 is left to a Deep Zoom drawing (DrawingSetup::deep); limits.maxIter then
// holds 16000.
DrawingSetup MakeDrawingSetup(const StartFields& fields, const StartValues& values,
                              std::vector<std::uint32_t> colors);

} // namespace zentrova
