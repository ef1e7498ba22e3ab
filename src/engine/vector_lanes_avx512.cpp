// The vector path's lanes eight doubles wide (AVX-512F). Compiled for AVX-512F; called only
// where the processor has it.
#include "engine/vector_lanes.h"

#include <immintrin.h>

namespace zentrova::vector_detail {

namespace {

// Eight lanes, with the same contract as the narrower widths.
struct Avx512Lanes {
    static constexpr int kWidth = 8;
    typedef double V __attribute__((vector_size(64)));
    typedef long long M __attribute__((vector_size(64)));
    static V Splat(double d) { return V{d, d, d, d, d, d, d, d}; }
    static V TwiceRootUp(V s) {
        // Mask 0xFF selects all eight lanes, so no lane is zeroed and this is the plain root; the
        // upward factor is the same one the narrower widths use.
        return (V)_mm512_maskz_sqrt_pd(0xFF, (__m512d)s) * (2.0 + 0x1p-49);
    }
    // The test sets a bit for each lane whose AND with itself is nonzero, that is, for each set
    // lane of M.
    static bool Any(M m) { return _mm512_test_epi64_mask((__m512i)m, (__m512i)m) != 0; }
};

} // namespace

std::size_t RunLanesAvx512(const double* re, const double* im, std::size_t size, int maxIter,
                           double bailout, const double* seed, std::int16_t* counts,
                           std::uint8_t* undecided, const LaneEnds* ends, std::uint64_t* steps) {
    return RunLanes<Avx512Lanes>(re, im, size, maxIter, bailout, seed, counts, undecided, ends,
                                 steps);
}

std::size_t FinishLanesAvx512(const double* re, const double* im, const double* seed,
                              std::size_t size, const LaneEnds* ends, std::uint8_t* undecided) {
    return FinishLanes<Avx512Lanes>(re, im, seed, size, ends, undecided);
}

} // namespace zentrova::vector_detail
