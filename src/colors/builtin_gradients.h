#pragma once
// The gradients the program offers by name, and the colouring a drawing starts from.

#include "colors/gradient.h"

#include <optional>
#include <string_view>
#include <vector>

namespace zentrova {

// The names of the built-in gradients, in the order they are listed; the first is the default.
std::vector<std::string_view> BuiltinGradientNames();

// The built-in gradient of that name (exact comparison), sorted; nothing for another name.
std::optional<Gradient> BuiltinGradient(std::string_view name);

// The first built-in gradient, 32 iterations per turn, linear, no offset, black interior.
Colouring DefaultColouring();

} // namespace zentrova
