/*
 * Chooses the vector lane width from the processor's features and sends a run of pixels to the
 * AVX2 or AVX-512 build.
 */
#include "deep/pixel_lanes.h"

#include "model/cpu_features.h"

namespace zentrova::deep {

int PixelLaneWidth(int asked) {
    const bool eight = HasAvx512();
    const bool four = HasAvx2();
    if (asked == 8)
        return eight ? 8 : 0;
    if (asked == 4)
        return four ? 4 : 0;
    // Any other request, such as 2, gives 0 (no lanes).
    if (asked != 0)
        return 0;
    return eight ? 8 : four ? 4 : 0;
}

void RunPixelLanes(const LaneSetup& setup, std::span<const LanePixel> pixels,
                   std::span<std::int32_t> counts, std::span<EscapeFinish> finishes,
                   DeepStats& stats) {
    // An empty span becomes null, which the lane builds take as no finishes.
    EscapeFinish* ends = finishes.empty() ? nullptr : finishes.data();
    // Every width but 4 goes to AVX-512, so the width must be one PixelLaneWidth returned.
    if (setup.width == 4)
        RunPixelLanesAvx2(&setup, pixels.data(), pixels.size(), counts.data(), ends, &stats);
    else
        RunPixelLanesAvx512(&setup, pixels.data(), pixels.size(), counts.data(), ends, &stats);
}

} // namespace zentrova::deep
