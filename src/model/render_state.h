#pragma once
// The one-byte state code of a drawing, kept in the record's State byte.

#include <cstdint>
#include <optional>
#include <string_view>

namespace zentrova {

enum class RenderState : std::uint8_t {
    OnCourse = 0,
    Paused = 1,
    Stopped = 2,
    Done = 3,
    None = 4,
    Saved = 5,
};

// The State panel's text for codes 0..5; no text for any other byte (the panel keeps its text).
std::optional<std::string_view> RenderStateText(std::uint8_t code);

} // namespace zentrova
