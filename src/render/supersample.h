#pragma once
// Pictures for print: every pixel the average of n x n samples. These are not the program's
// own pixels; the program draws one point a pixel.

#include "engine/kernel_engine.h"
#include "engine/x87_kernel.h"
#include "model/view_geometry.h"
#include "render/passes.h"
#include "render/picture.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace zentrova {

inline constexpr int kMaxSupersample = 16;

// The view (its centre, magnitude, aspect and size) drawn at n times its size, every sample
// computed, and each n x n block averaged into one pixel, channel by channel, rounded halves
// up. Sample (i, j) of pixel (x, y) is pixel (x*n + i, y*n + j) of that larger picture. With
// n = 1 it is the picture the "None" mode paints. colors has limits.maxIter + 1 entries;
// rowDone(y) runs after each row of pixels; the engine computes the samples. n
// is 1..kMaxSupersample.
Picture DrawSupersampled(KernelEngine& engine, const ViewParams& view, KernelLimits limits,
                         const std::vector<std::uint32_t>& colors, int n,
                         const std::function<void(int)>& rowDone = {},
                         DrawingStats* stats = nullptr);

} // namespace zentrova
