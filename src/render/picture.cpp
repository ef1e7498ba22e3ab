/*
 * Builds all-white pictures, with negative sizes taken as zero, and fills rectangles clipped to
 * the picture row by row, widening the painted column range that a screen copies.
 */
#include "render/picture.h"

#include <algorithm>

namespace zentrova {

Picture::Picture(int width, int height)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_pixels(static_cast<std::size_t>(m_width) * m_height, kWhite) {}

void Picture::FillBlock(int left, int top, int right, int bottom, std::uint32_t color) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, m_width);
    bottom = std::min(bottom, m_height);
    // Only a rectangle with at least one row marks columns, and MarkPainted itself ignores an
    // empty column span.
    if (top < bottom)
        MarkPainted(left, right);
    for (int y = top; y < bottom; ++y)
        std::fill(m_pixels.begin() + Index(left, y),
                  m_pixels.begin() + Index(left, y) + std::max(right - left, 0), color);
}

} // namespace zentrova
