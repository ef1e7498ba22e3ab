#pragma once
// Recolouring the picture buffer from a plane of stored continuous counts.

#include "colors/recolour.h"

#include <span>

namespace zentrova {

class Picture;

// Paints pixel (x, y) of the picture with the colour of counts[y * width + x], for every pixel
// inside both the picture and the width x height plane. False, and nothing painted, when
// counts holds fewer than width x height values.
bool Recolour(std::span<const float> counts, int width, int height, const GradientTable& table,
              Picture& picture);

} // namespace zentrova
