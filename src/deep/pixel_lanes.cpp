#include "deep/pixel_lanes.h"

namespace zentrova::deep {

// __builtin_cpu_init makes the answers safe in static initialisers too.
int PixelLaneWidth(int asked) {
    __builtin_cpu_init();
    const bool eight = __builtin_cpu_supports("avx512f");
    const bool four = __builtin_cpu_supports("avx2");
    if (asked == 8)
        return eight ? 8 : 0;
    if (asked == 4)
        return four ? 4 : 0;
    if (asked != 0)
        return 0;
    return eight ? 8 : four ? 4 : 0;
}

void RunPixelLanes(const LaneSetup& setup, std::span<const LanePixel> pixels,
                   std::span<std::int32_t> counts, std::span<EscapeFinish> finishes,
                   DeepStats& stats) {
    EscapeFinish* ends = finishes.empty() ? nullptr : finishes.data();
    if (setup.width == 4)
        RunPixelLanesAvx2(&setup, pixels.data(), pixels.size(), counts.data(), ends, &stats);
    else
        RunPixelLanesAvx512(&setup, pixels.data(), pixels.size(), counts.data(), ends, &stats);
}

} // namespace zentrova::deep
