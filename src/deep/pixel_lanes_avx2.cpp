// The lanes of pixels in doubles, four wide (AVX2). Compiled for AVX2 without contracting
// products into fused multiply-adds; called only where the processor has it.
#include "deep/pixel_lanes_loop.h"

#include <immintrin.h>

namespace zentrova::deep {

namespace {

typedef double V4d __attribute__((vector_size(32)));
typedef long long V4i __attribute__((vector_size(32)));
typedef unsigned long long V4u __attribute__((vector_size(32)));

struct Avx2Lanes : LaneArrays<4, V4d, V4i> {
    using VD = V4d;
    using VI = V4i;
    using VU = V4u;
    static unsigned Mask(VI m) {
        return static_cast<unsigned>(_mm256_movemask_pd((__m256d)(m != 0)));
    }
    // The sign bit cleared, as fabs does.
    static VD Abs(VD x) { return (VD)_mm256_andnot_pd(_mm256_set1_pd(-0.0), (__m256d)x); }
    static VD Gather(VI index, VI mask, const double* base) {
        return (VD)_mm256_mask_i64gather_pd(_mm256_setzero_pd(), base, (__m256i)index,
                                            (__m256d)mask, 8);
    }
};

} // namespace

void RunPixelLanesAvx2(const LaneSetup* setup, const LanePixel* pixels, std::size_t size,
                       std::int32_t* counts, EscapeFinish* finishes, DeepStats* stats) {
    RunLanes<Avx2Lanes>(setup, pixels, size, counts, finishes, stats);
}

} // namespace zentrova::deep
