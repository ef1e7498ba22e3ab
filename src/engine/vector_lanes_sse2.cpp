// The vector path's lanes two doubles wide (SSE2, which every x86-64 processor has).
#include "engine/vector_lanes.h"

#include <immintrin.h>

namespace zentrova::vector_detail {

namespace {

// Two lanes; the file's code needs no check of the processor on x86-64.
struct Sse2Lanes {
    static constexpr int kWidth = 2;
    typedef double V __attribute__((vector_size(16)));
    typedef long long M __attribute__((vector_size(16)));
    static V Splat(double d) { return V{d, d}; }
    // Same factor 2 + 2^-49 as the wider widths, so the upper bound on the root rests on the same
    // argument at every width.
    static V TwiceRootUp(V s) { return (V)_mm_sqrt_pd((__m128d)s) * (2.0 + 0x1p-49); }
    // Bit k of the movemask is lane k's sign bit, so any set lane makes it nonzero.
    static bool Any(M m) { return _mm_movemask_pd((__m128d)m) != 0; }
};

} // namespace

std::size_t RunLanesSse2(const double* re, const double* im, std::size_t size, int maxIter,
                         double bailout, const double* seed, std::int16_t* counts,
                         std::uint8_t* undecided, const LaneEnds* ends, std::uint64_t* steps) {
    return RunLanes<Sse2Lanes>(re, im, size, maxIter, bailout, seed, counts, undecided, ends,
                               steps);
}

std::size_t FinishLanesSse2(const double* re, const double* im, const double* seed,
                            std::size_t size, const LaneEnds* ends, std::uint8_t* undecided) {
    return FinishLanes<Sse2Lanes>(re, im, seed, size, ends, undecided);
}

} // namespace zentrova::vector_detail
