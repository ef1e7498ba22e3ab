/*
 * Builds a scheme's colour table by finding the name's index in kColorSchemes by exact comparison
 * and allocating maxIter + 1 zeroed entries. That scheme's fill function then writes entries 0 to
 * maxIter - 1, and the final entry is set here. A name that matches nothing builds Standard and
 * marks the table schemeKnown false.
 */
#include "colors/color_table.h"

#include "colors/color_rules.h"

#include <span>

namespace zentrova {

namespace {

using Fill = void (*)(std::span<std::uint32_t>);

// In the order of kColorSchemes.
constexpr std::array<Fill, kColorSchemes.size()> kFills = {colors::FillStandard,
                                                           colors::FillBinary,
                                                           colors::FillSmoothness,
                                                           colors::FillDeepSea,
                                                           colors::FillLeaps,
                                                           colors::FillGreyAndPink,
                                                           colors::FillLogarithmicLeaps,
                                                           colors::FillSunset,
                                                           colors::FillBlackAndWhite,
                                                           colors::FillRainbow,
                                                           colors::FillAllColors,
                                                           colors::FillPlasma,
                                                           colors::FillLaser,
                                                           colors::FillWatercolour,
                                                           colors::FillAmber};

// The static_assert ties this index to the name, so reordering kColorSchemes without updating it
// fails to compile.
constexpr std::size_t kLaser = 12;
static_assert(kColorSchemes[kLaser] == "Laser");

} // namespace

ColorTable BuildColorTable(std::string_view scheme, std::int32_t maxIter) {
    std::size_t index = 0; // Standard, also for a name that matches nothing
    bool known = false;
    for (std::size_t k = 0; k < kColorSchemes.size(); ++k) {
        if (kColorSchemes[k] == scheme) {
            index = k;
            known = true;
            break;
        }
    }
    const std::size_t m = static_cast<std::size_t>(maxIter);
    ColorTable table{std::vector<std::uint32_t>(m + 1, 0), known};
    // kFills follows kColorSchemes order, so index picks the matching rule, and first(m) keeps the
    // fill off entry m.
    kFills[index](std::span<std::uint32_t>(table.entries).first(m));
    // Entry maxIter, the colour for a count equal to the limit, is Rgb(255, 255, 64) (0x0040FFFF)
    // for Laser and black otherwise.
    table.entries[m] = (index == kLaser) ? colors::Rgb(255, 255, 64) : colors::Rgb(0, 0, 0);
    return table;
}

} // namespace zentrova
