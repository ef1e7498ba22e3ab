#pragma once
// The keys of a location text and what each accepts as its value.

#include "files/location.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace zentrova {

// Bounds that keep a hostile text from costing unbounded memory or time.
inline constexpr std::size_t kMaxLocationTextBytes = 1 << 20; // a whole location text
inline constexpr std::size_t kMaxCentreTextLength = 200000;   // Re, Im (and JuliaRe, JuliaIm)
inline constexpr std::size_t kMaxZoomTextLength = 4096;       // Zoom
inline constexpr std::size_t kMaxRecordTextLength = 255;      // the record's other fields
inline constexpr std::size_t kMaxRawTextLength = 65536;       // colouring texts
// The largest decimal exponent of a Zoom, either way: 1E+1000000 is the deepest location.
inline constexpr long long kMaxZoomExponent = 1000000;

enum class KeyKind {
    Centre,  // a decimal number the number reader takes (Re, Im)
    Zoom,    // a positive decimal number, exponent within kMaxZoomExponent
    Integer, // a whole number: optional sign, at most 18 digits (Iterations, Width, Height)
    Real,    // a decimal number the number reader takes (AspectRatio, Bailout)
    Choice,  // one of a list of names (Colors, Optimization, Priority); others are ignored
    Raw,     // any text up to kMaxRawTextLength (colouring, Julia)
};

struct LocationKey {
    std::string_view name;
    std::string Location::*member;
    KeyKind kind;
    bool required; // Re, Im and Zoom
};

// Every key, in the order a location text writes them.
std::span<const LocationKey> LocationKeys();

// The key of this name (ASCII letters compared without case), or nullptr.
const LocationKey* FindLocationKey(std::string_view name);

// What a value means for its key.
struct ValueCheck {
    enum class Verdict { Good, Ignored, Bad };
    Verdict verdict = Verdict::Good;
    std::string problem; // for Bad: "the Zoom value is not a valid number (character 3)"
};
ValueCheck CheckLocationValue(const LocationKey& key, std::string_view value);

// The text without leading and trailing spaces, tabs and carriage returns.
std::string_view TrimLocationText(std::string_view text);

// "the Re value ..." with its first letter made upper case.
std::string Capitalised(std::string text);

} // namespace zentrova
