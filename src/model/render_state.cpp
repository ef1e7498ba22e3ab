/*
 * Looks up a drawing's state byte in a table kept in RenderState's order; bytes 6 and above give
 * no text.
 */
#include "model/render_state.h"

#include <array>

namespace zentrova {

std::optional<std::string_view> RenderStateText(std::uint8_t code) {
    static constexpr std::array<std::string_view, 6> kTexts = {"On Course", "Paused", "Stopped",
                                                               "Done",      "None",   "Saved"};
    if (code < kTexts.size())
        return kTexts[code];
    return std::nullopt;
}

} // namespace zentrova
