/*
 * Translates between a Location and the Parameters window's StartFields texts, and tells whether a
 * location fits a parameter record. The kPairs table ties each key that is copied as text to its
 * field and its record name. FieldsOfLocation and LocationOfFields walk that table in opposite
 * directions, with the zoom going through the magnification at a factor of four. LocationOfFields
 * ends with LocationProblem, so each location it returns passes that check. RecordMisfit checks
 * each text against kMaxRecordTextLength, then checks the magnification.
 */
#include "files/location_fields.h"

#include "files/decimal_text.h"
#include "files/location_keys.h"
#include "files/location_text.h"
#include "model/number_text.h"

#include <array>
#include <utility>

namespace zentrova {
namespace {

// The location keys that are Parameters window texts, with the field each fills. Zoom goes
// through the magnification and is handled on its own.
struct FieldPair {
    // Member pointers let one table drive both directions, and both RecordMisfit overloads.
    std::string Location::*key;
    std::string StartFields::*field;
    std::string_view recordName; // the record's name for the text, for RecordMisfit
};

constexpr std::array<FieldPair, 10> kPairs = {{
    {&Location::re, &StartFields::realPart, "Re"},
    {&Location::im, &StartFields::imagPart, "Im"},
    {&Location::iterations, &StartFields::iterations, "Iterations"},
    {&Location::width, &StartFields::width, "Width"},
    {&Location::height, &StartFields::height, "Height"},
    {&Location::aspectRatio, &StartFields::aspect, "AspectRatio"},
    {&Location::bailout, &StartFields::bailout, "Bailout"},
    {&Location::colors, &StartFields::colors, "Colors"},
    {&Location::optimization, &StartFields::optimization, "Optimization"},
    {&Location::priority, &StartFields::priority, "Priority"},
}};

// For example: "The Width text has 300 characters; a parameter file holds at most 255."
std::string TextTooLong(std::string_view name, std::size_t length) {
    return "The " + std::string(name) + " text has " + std::to_string(length) +
           " characters; a parameter file holds at most " + std::to_string(kMaxRecordTextLength) +
           ".";
}

// Length is checked before parsing, so an overlong text is reported as too long rather than as out
// of range. A text ParseReal refuses, or one that reads as exactly 0.0, is reported as lying
// beyond.
std::string MagnitudeMisfit(const std::string& magnitude) {
    if (magnitude.size() > kMaxRecordTextLength)
        return TextTooLong("Magnitudo", magnitude.size());
    const RealParse value = ParseReal(magnitude);
    if (!value.ok() || value.value == 0.0)
        return "The magnification " + std::string(TrimLocationText(magnitude)) +
               " lies beyond the numbers a parameter file holds.";
    return "";
}

} // namespace

StartFields FieldsOfLocation(const Location& location, const StartFields& base) {
    StartFields fields = base;
    for (const FieldPair& pair : kPairs) {
        // An empty key means absent, so base's text stays.
        if (!(location.*(pair.key)).empty())
            fields.*(pair.field) = location.*(pair.key);
    }
    // When the Zoom gives no magnitude, base's magnitude stays.
    if (auto magnitude = MagnitudoFromZoom(location.zoom))
        fields.magnitude = std::move(*magnitude);
    return fields;
}

std::variant<Location, std::string> LocationOfFields(const StartFields& fields) {
    Location location;
    // Each table field is copied trimmed, and an empty field becomes an absent key.
    for (const FieldPair& pair : kPairs)
        location.*(pair.key) = std::string(TrimLocationText(fields.*(pair.field)));
    // A Choice value CheckLocationValue marks Ignored (an unknown name, or empty) is cleared, so a
    // name the program does not know is never written.
    for (const LocationKey& key : LocationKeys()) {
        std::string& value = location.*(key.member);
        if (key.kind == KeyKind::Choice &&
            CheckLocationValue(key, value).verdict == ValueCheck::Verdict::Ignored)
            value.clear();
    }
    const std::string_view magnitude = TrimLocationText(fields.magnitude);
    const DecimalParse parsed = ParseDecimal(magnitude);
    // Zoom is four times Magnitude in decimal arithmetic rather than double, so Magnitude
    // "2.5E+4999" gives a Zoom equal to 1E+5000.
    if (parsed.number) {
        location.zoom = FormatDecimal(TimesFour(*parsed.number));
    } else if (parsed.exponentTooLarge) {
        // An exponent too big to hold is kept as written. LocationProblem then reports the range
        // message instead of "not a valid number".
        location.zoom = std::string(magnitude); // refused below, as lying outside the bound
    } else {
        return "The Magnitude text is not a valid number (character " +
               std::to_string(parsed.errorPos) + ").";
    }
    // The final gate: any text that would not read back refuses the whole location.
    std::string problem = LocationProblem(location);
    if (!problem.empty())
        return problem;
    return location;
}

std::variant<Location, std::string> LocationOfRecord(const FractalRecord& record) {
    return LocationOfFields(FieldsOfRecord(record));
}

std::string RecordMisfit(const StartFields& fields) {
    for (const FieldPair& pair : kPairs) {
        const std::size_t length = (fields.*(pair.field)).size();
        if (length > kMaxRecordTextLength)
            return TextTooLong(pair.recordName, length);
    }
    return MagnitudeMisfit(fields.magnitude);
}

// Zoom is turned back into a magnification before the same check used for StartFields.
std::string RecordMisfit(const Location& location) {
    for (const FieldPair& pair : kPairs) {
        const std::size_t length = (location.*(pair.key)).size();
        if (length > kMaxRecordTextLength)
            return TextTooLong(pair.recordName, length);
    }
    const auto magnitude = MagnitudoFromZoom(location.zoom);
    if (!magnitude)
        return "The Zoom text is not a valid number.";
    return MagnitudeMisfit(*magnitude);
}

} // namespace zentrova
