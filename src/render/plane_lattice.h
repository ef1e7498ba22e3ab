#pragma once
// Normalised counts for the guessed pixels of a smooth Normal drawing. Its last pass computes
// every pixel at odd x and odd y (the points it decides its cells by), so each guessed pixel lies
// beside such computed pixels: between two in its row or its column, or amid four diagonal ones.
// A guessed escaped pixel takes their mean instead of its cell's one value, so the colours run
// smoothly through the guessed cells as they do through computed ones.

#include "render/count_plane.h"

#include <cstdint>
#include <vector>

namespace zentrova {

// For every pixel whose `computed` flag (row-major, one per pixel) is 0 and whose value is a
// finite count: the mean of its computed neighbours in the lattice of odd x and odd y (left and
// right for even x and odd y, above and below for odd x and even y, the four diagonal ones for
// even x and even y; those inside the plane), when there is at least one and all are finite
// counts. Mixed with interior points the pixel keeps its value: no mean across the set's edge.
// In a plane with slopes the pixel also takes the mean of their distances (unknown unless
// all are known) and the direction of the sum of their normals.
void SmoothGuessedCounts(CountPlane& plane, const std::vector<std::uint8_t>& computed);

} // namespace zentrova
