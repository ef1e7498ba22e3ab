/*
 * Moves a view's colour settings between a ViewColouring and a Location's text members.
 * FillColouringKeys takes texts from ColouringKeyTexts and ShadingKeyTexts and uses MemberOf to
 * route each key to its member. ReadColouringKeys parses those members back into a copy, through
 * ApplyColouringKey, ApplyShadingKey and ParseSwitchText. It copies the result into the caller's
 * settings only once every key present has been read.
 */
#include "files/location_colouring.h"

#include "colors/colouring_text.h"

#include <string_view>
#include <tuple>
#include <utility>
#include <variant>

namespace zentrova {

namespace {

// The location's member that holds a colouring key's text.
std::string* MemberOf(Location& location, std::string_view key) {
    // Any other key gives nullptr, so FillColouringKeys drops keys that have no member here.
    if (key == kGradientKey)
        return &location.gradient;
    if (key == kDensityKey)
        return &location.density;
    if (key == kDensityModeKey)
        return &location.densityMode;
    if (key == kOffsetKey)
        return &location.offset;
    if (key == kInteriorColourKey)
        return &location.interiorColour;
    return nullptr;
}

// Reads a switch text into `on` unless it is empty; "" or the problem.
std::string ReadSwitch(std::string_view key, const std::string& text, bool& on) {
    // An empty text leaves `on` as it was, so an absent switch keeps its current setting.
    if (text.empty())
        return {};
    const auto value = ParseSwitchText(text);
    if (const auto* reason = std::get_if<std::string>(&value))
        return std::string(key) + ": " + *reason;
    on = std::get<bool>(value);
    return {};
}

} // namespace

void FillColouringKeys(const ViewColouring& settings, Location& location) {
    for (auto& [key, text] : ColouringKeyTexts(settings.colouring))
        if (std::string* member = MemberOf(location, key))
            *member = std::move(text);
    location.smoothColours = FormatSwitchText(settings.smooth);
    location.autoIterations = FormatSwitchText(settings.autoIterations);
    // Any shading key other than DistanceShading lands in relief.
    for (auto& [key, text] : ShadingKeyTexts(settings.colouring.shading))
        (key == kDistanceShadingKey ? location.distanceShading : location.relief) = std::move(text);
}

std::string ReadColouringKeys(const Location& location, ViewColouring& settings) {
    // All work goes into this copy, so a failure part way through leaves `settings` untouched.
    ViewColouring read = settings;
    // A mutable copy because MemberOf takes a non-const Location. Each key listed below has a
    // member, so the pointer is never null.
    Location texts = location;
    for (const std::string_view key :
         {kGradientKey, kDensityKey, kDensityModeKey, kOffsetKey, kInteriorColourKey}) {
        const std::string& text = *MemberOf(texts, key);
        if (text.empty())
            continue;
        const std::string problem = ApplyColouringKey(key, text, read.colouring);
        if (!problem.empty())
            return std::string(key) + ": " + problem;
    }
    // The shading keys are written only while on: a location of ours (it has SmoothColours)
    // without them has the shading off; another program's keeps the shading as it is.
    if (!location.smoothColours.empty()) {
        read.colouring.shading.boundary = false;
        read.colouring.shading.relief = false;
    }
    // DistanceShading is read before Relief, so a fault in DistanceShading is the one reported.
    for (const auto& [key, text] : {std::pair{kDistanceShadingKey, &location.distanceShading},
                                    std::pair{kReliefKey, &location.relief}}) {
        if (text->empty())
            continue;
        const std::string problem = ApplyShadingKey(key, *text, read.colouring.shading);
        if (!problem.empty())
            return std::string(key) + ": " + problem;
    }
    // The switches come last, after all colouring and shading keys have read cleanly.
    for (const auto& [key, text, on] :
         {std::tuple{kSmoothColoursKey, &location.smoothColours, &read.smooth},
          std::tuple{kAutoIterationsKey, &location.autoIterations, &read.autoIterations}}) {
        const std::string problem = ReadSwitch(key, *text, *on);
        if (!problem.empty())
            return problem;
    }
    settings = read;
    return {};
}

} // namespace zentrova
