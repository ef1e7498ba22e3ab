#include "deep/pixel_lanes.h"

namespace zentrova::deep {

// __builtin_cpu_init makes the answer safe in static initialisers too.
bool HasPixelLanes() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f");
}

void RunPixelLanes(const LaneSetup& setup, std::span<const LanePixel> pixels,
                   std::span<std::int32_t> counts, std::span<EscapeFinish> finishes,
                   DeepStats& stats) {
    RunPixelLanesAvx512(&setup, pixels.data(), pixels.size(), counts.data(),
                        finishes.empty() ? nullptr : finishes.data(), &stats);
}

} // namespace zentrova::deep
