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
// The same for the columns left <= x < right only (cut to both), as a drawing's refresh does for
// the columns painted since the one before.
bool RecolourColumns(std::span<const float> counts, int width, int height,
                     const GradientTable& table, Picture& picture, int left, int right);
// The same for the rows top <= y < bottom of those columns only; the painted columns are left
// alone (call Picture::MarkPainted), so that threads may share the rows of one picture.
bool RecolourRows(std::span<const float> counts, int width, int height, const GradientTable& table,
                  Picture& picture, int left, int right, int top, int bottom);

// The three above with the plane's slopes as well, shaded by the table's shading; without
// slopes (empty spans) exactly as the three above. False, and nothing painted, when the slopes
// are neither empty nor width x height.
bool Recolour(std::span<const float> counts, SlopeSpans slopes, int width, int height,
              const GradientTable& table, Picture& picture);
bool RecolourRows(std::span<const float> counts, SlopeSpans slopes, int width, int height,
                  const GradientTable& table, Picture& picture, int left, int right, int top,
                  int bottom);

} // namespace zentrova
