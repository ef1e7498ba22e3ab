// The vector path's lanes four doubles wide (AVX2). Compiled for AVX2; called only where the
// processor has it.
#include "engine/vector_lanes.h"

#include <immintrin.h>

namespace zentrova::vector_detail {

namespace {

// The lane operations RunLanes and FinishLanes need, four doubles wide.
struct Avx2Lanes {
    static constexpr int kWidth = 4;
    typedef double V __attribute__((vector_size(32)));
    typedef long long M __attribute__((vector_size(32)));
    static V Splat(double d) { return V{d, d, d, d}; }
    // A correctly rounded root is at least sqrt(s)(1 - 2^-53); the factor 2(1 + 2^-50) and the
    // product's own rounding keep the result at or above 2 sqrt(s), as the bound requires.
    static V TwiceRootUp(V s) { return (V)_mm256_sqrt_pd((__m256d)s) * (2.0 + 0x1p-49); }
    // movemask collects each lane's sign bit, which for all-ones or zero lanes says whether the
    // lane is set.
    static bool Any(M m) { return _mm256_movemask_pd((__m256d)m) != 0; }
};

} // namespace

std::size_t RunLanesAvx2(const double* re, const double* im, std::size_t size, int maxIter,
                         double bailout, const double* seed, std::int16_t* counts,
                         std::uint8_t* undecided, const LaneEnds* ends, std::uint64_t* steps) {
    return RunLanes<Avx2Lanes>(re, im, size, maxIter, bailout, seed, counts, undecided, ends,
                               steps);
}

std::size_t FinishLanesAvx2(const double* re, const double* im, const double* seed,
                            std::size_t size, const LaneEnds* ends, std::uint8_t* undecided) {
    return FinishLanes<Avx2Lanes>(re, im, seed, size, ends, undecided);
}

} // namespace zentrova::vector_detail
