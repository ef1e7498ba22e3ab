/*
 * Holds seven named gradients as constant tables of stops written 0xRRGGBB, and builds a program
 * Gradient from one on request by swapping its red and blue bytes and passing the stops through
 * SortedGradient. BuiltinGradientNames lists the names in table order, and DefaultColouring takes
 * the first entry.
 */
#include "colors/builtin_gradients.h"

#include <array>
#include <cstdint>
#include <span>

namespace zentrova {

namespace {

struct Stop {
    double position;
    std::uint32_t rgb; // 0xRRGGBB, as colours are written
};

// The span views one of the static stop arrays below, so it stays valid for the whole run.
struct Named {
    std::string_view name;
    std::span<const Stop> stops;
};

// Each gradient is a closed loop: its last stop leads back to its first.
constexpr Stop kHarbourDusk[] = {{0.0, 0x0b1d3a},  {0.18, 0x1f6f8b}, {0.36, 0xf2e8cf},
                                 {0.52, 0xf4a259}, {0.70, 0xbc4b51}, {0.86, 0x4a2040}};
constexpr Stop kGlacier[] = {
    {0.0, 0x031327}, {0.25, 0x1b4f72}, {0.50, 0xa9d6e5}, {0.62, 0xffffff}, {0.80, 0x5dade2}};
constexpr Stop kMeadow[] = {
    {0.0, 0x12230f}, {0.30, 0x3f7d20}, {0.55, 0xd9ed92}, {0.70, 0xf6d55c}, {0.85, 0x7a4e1d}};
constexpr Stop kEmber[] = {{0.0, 0x000000},  {0.20, 0x5c0a0a}, {0.45, 0xd1461c},
                           {0.65, 0xf9c74f}, {0.80, 0xfffbe6}, {0.90, 0x7d2e0f}};
constexpr Stop kOrchid[] = {
    {0.0, 0x1a0b2e}, {0.25, 0x6a2c70}, {0.50, 0xe26d9b}, {0.70, 0xf9d5e5}, {0.85, 0x3f88c5}};
constexpr Stop kGraphite[] = {
    {0.0, 0x111111}, {0.44, 0x8c8c8c}, {0.50, 0xf4f4f4}, {0.56, 0x8c8c8c}, {0.90, 0x2a2a2a}};
constexpr Stop kLagoon[] = {
    {0.0, 0x002b36}, {0.30, 0x00a896}, {0.55, 0xf0f3bd}, {0.75, 0x028090}, {0.90, 0x05668d}};

// This order is the listing order of BuiltinGradientNames, and its front entry is the default.
constexpr std::array<Named, 7> kGradients = {{
    {"Harbour Dusk", kHarbourDusk},
    {"Glacier", kGlacier},
    {"Meadow", kMeadow},
    {"Ember", kEmber},
    {"Orchid", kOrchid},
    {"Graphite", kGraphite},
    {"Lagoon", kLagoon},
}};

} // namespace

std::vector<std::string_view> BuiltinGradientNames() {
    std::vector<std::string_view> names;
    for (const Named& named : kGradients)
        names.push_back(named.name);
    return names;
}

std::optional<Gradient> BuiltinGradient(std::string_view name) {
    for (const Named& named : kGradients) {
        if (named.name != name)
            continue;
        Gradient gradient;
        for (const Stop& stop : named.stops) {
            // Swaps the red and blue bytes from the written 0xRRGGBB into the program's
            // 0x00BBGGRR, so 0x123456 becomes 0x563412.
            const std::uint32_t colour =
                (stop.rgb >> 16 & 0xFFu) | (stop.rgb & 0xFF00u) | (stop.rgb & 0xFFu) << 16;
            gradient.stops.push_back({stop.position, colour});
        }
        return SortedGradient(std::move(gradient));
    }
    return std::nullopt;
}

Colouring DefaultColouring() {
    Colouring colouring;
    // The front name is always in the table, so the dereference has a value; the other Colouring
    // fields keep their defaults.
    colouring.gradient = *BuiltinGradient(kGradients.front().name);
    return colouring;
}

} // namespace zentrova
