#pragma once
// The texts of a colouring's values, as location files and gradient files hold them. Each reader
// takes the value text (spaces around it are ignored) and gives the value or a sentence saying
// what is wrong; each writer gives the text its reader reads back to the same value.

#include "colors/gradient.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zentrova {

// Colour stops "position=RRGGBB" separated by ';', e.g. "0=1d2b53;0.3=ffa300;0.75=ffffff":
// positions are decimals from 0 to 1, colours six hex digits (red first, '#' in front allowed).
// Empty items are skipped. 1 to kMaxColourStops stops; the result is sorted by position.
std::variant<Gradient, std::string> ParseGradientText(std::string_view text);
std::string FormatGradientText(const Gradient& gradient);

// Iterations per turn of the gradient: a decimal from kMinDensity to kMaxDensity.
std::variant<double, std::string> ParseDensityText(std::string_view text);
std::string FormatDensityText(double density);

// "Linear" or "Logarithmic" (any letter case when read).
std::variant<DensityMode, std::string> ParseDensityModeText(std::string_view text);
std::string FormatDensityModeText(DensityMode mode);

// A fraction of a turn: any finite decimal, reduced to 0 <= offset < 1.
std::variant<double, std::string> ParseOffsetText(std::string_view text);
std::string FormatOffsetText(double offset);

// A colour as six hex digits RRGGBB ('#' in front allowed); the value is 0x00BBGGRR.
std::variant<std::uint32_t, std::string> ParseColourText(std::string_view text);
std::string FormatColourText(std::uint32_t colour);

// A switch (SmoothColours, AutoIterations): "On" or "Off"; also read are Yes/No, True/False
// and 1/0, in any letter case.
std::variant<bool, std::string> ParseSwitchText(std::string_view text);
std::string FormatSwitchText(bool on);

// The strength of the boundary shading: the distance in pixels at which a pixel keeps three
// quarters of its brightness, a decimal from kMinShadingStrength to kMaxShadingStrength.
std::variant<double, std::string> ParseShadingStrengthText(std::string_view text);
// The angle the relief's light comes from: degrees, any finite decimal, reduced to 0 <= a < 360.
std::variant<double, std::string> ParseLightAngleText(std::string_view text);

// The shading keys' values: the strength (DistanceShading) or the light's angle (Relief) of a
// shading that is on; "Off" (as ParseSwitchText reads it) turns it off. Reads one key's value
// into `shading`: "" when done, else what is wrong (and `shading` stays).
std::string ApplyShadingKey(std::string_view key, std::string_view value, Shading& shading);
// The shading keys with their value texts, only those of the parts that are on (none when the
// shading is off, so a location without shading keeps its bytes).
std::vector<std::pair<std::string_view, std::string>> ShadingKeyTexts(const Shading& shading);

// The keys under which location files and gradient files keep a colouring's values.
inline constexpr std::string_view kGradientKey = "Gradient";
inline constexpr std::string_view kDensityKey = "Density";
inline constexpr std::string_view kDensityModeKey = "DensityMode";
inline constexpr std::string_view kOffsetKey = "Offset";
inline constexpr std::string_view kInteriorColourKey = "InteriorColour";
// The two switches, kept beside the colouring (On/Off texts).
inline constexpr std::string_view kSmoothColoursKey = "SmoothColours";
inline constexpr std::string_view kAutoIterationsKey = "AutoIterations";

// Boundary shading and relief lighting, kept only while on.
inline constexpr std::string_view kDistanceShadingKey = "DistanceShading";
inline constexpr std::string_view kReliefKey = "Relief";

// Whether the key (exact) is one of the five colouring keys above.
bool IsColouringKey(std::string_view key);

// Reads the value of one colouring key into the colouring: "" when done (or when the key is not
// a colouring key, which changes nothing), else what is wrong with the value (the colouring
// stays as it was).
std::string ApplyColouringKey(std::string_view key, std::string_view value, Colouring& colouring);

// The five colouring keys and the texts of their values, in the order files write them.
std::vector<std::pair<std::string_view, std::string>> ColouringKeyTexts(const Colouring& colouring);

} // namespace zentrova
