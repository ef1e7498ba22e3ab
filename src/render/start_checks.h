#pragma once
// The checks and clamps a start makes on the Parameters window's texts, as pure steps.

#include "model/view_geometry.h"

#include <cstdint>
#include <optional>
#include <string>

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

// The values a start derives when every field is good.
struct StartValues {
    std::int16_t maxIter = 0;
    ViewParams view;          // CenterIm negated
    ViewGeometry geometry;    // derived from view, finite
    double bailout = 1.0;
    double refreshInterval = 1e-05;
};

struct StartError {
    enum class Kind {
        Field,      // warning box, caption "Warning": message is the field line, "\n", "Digit number N"
        NotInteger, // general error report (stop icon): message is "'<text>' is not a valid integer value"
    };
    Kind kind = Kind::Field;
    std::string message;
};

struct StartCheck {
    StartFields fields;                // the texts after the silent clamps, to write back
    std::optional<StartValues> values; // set when every field is good
    std::optional<StartError> error;   // the first bad field, in the order the start reads them
};

// Refresh interval in days for a Priority text (exact comparison; others give 1e-05).
double RefreshIntervalFor(const std::string& priority);

// Checks every field in the start's order; clamps are applied whether or not a later field fails.
StartCheck CheckStartFields(const StartFields& fields);

} // namespace zentrova
