/*
 * Converts between a Location's Julia, JuliaRe and JuliaIm texts and a JuliaSeed, which holds both
 * the texts and the numbers they read. JuliaSeedOfLocation checks the keys and returns a sentence
 * for the first fault, JuliaSeedOf builds the seed, and SetJuliaSeed writes the seed back or
 * clears all three keys.
 */
#include "files/julia_keys.h"

#include "files/location_keys.h"
#include "model/number_text.h"

namespace zentrova {

// The texts are kept as given, untrimmed, beside their values.
std::optional<JuliaSeed> JuliaSeedOf(const std::string& realText, const std::string& imagText) {
    const RealParse re = ParseReal(realText);
    const RealParse im = ParseReal(imagText);
    if (!re.ok() || !im.ok())
        return std::nullopt;
    return JuliaSeed{realText, imagText, re.value, im.value};
}

std::variant<std::optional<JuliaSeed>, std::string> JuliaSeedOfLocation(const Location& location) {
    const std::string_view julia = TrimLocationText(location.julia);
    // An absent Julia key, or "0", is a Mandelbrot location: an empty seed, not an error.
    if (julia.empty() || julia == "0")
        return std::optional<JuliaSeed>{};
    if (julia != "1")
        return std::string("The Julia value is not 0 or 1.");
    const std::string re(TrimLocationText(location.juliaRe));
    const std::string im(TrimLocationText(location.juliaIm));
    // JuliaRe is checked before JuliaIm, so when both are bad the message names JuliaRe.
    for (const auto& [text, name] : {std::pair{&re, "JuliaRe"}, std::pair{&im, "JuliaIm"}}) {
        if (text->empty())
            return "The location has no " + std::string(name) + ".";
        const RealParse value = ParseReal(*text);
        if (!value.ok())
            return "The " + std::string(name) + " value is not a valid number (character " +
                   std::to_string(value.errorPos) + ").";
    }
    // Both texts have just passed ParseReal, so this gives a seed.
    return JuliaSeedOf(re, im);
}

void SetJuliaSeed(Location& location, const std::optional<JuliaSeed>& seed) {
    // All three keys are cleared first, so an empty seed leaves no stale JuliaRe or JuliaIm
    // behind.
    location.julia.clear();
    location.juliaRe.clear();
    location.juliaIm.clear();
    if (!seed)
        return;
    location.julia.push_back('1');
    location.juliaRe = TrimLocationText(seed->realText);
    location.juliaIm = TrimLocationText(seed->imagText);
}

} // namespace zentrova
