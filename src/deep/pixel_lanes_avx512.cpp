// The lanes of pixels in doubles, eight wide (AVX-512F). Compiled for AVX-512F without
// contracting products into fused multiply-adds; called only where the processor has it.
#include "deep/pixel_lanes_loop.h"

#include <immintrin.h>

namespace zentrova::deep {

namespace {

typedef double V8d __attribute__((vector_size(64)));
typedef long long V8i __attribute__((vector_size(64)));
typedef unsigned long long V8u __attribute__((vector_size(64)));

struct Avx512Lanes : LaneArrays<8, V8d, V8i> {
    using VD = V8d;
    using VI = V8i;
    using VU = V8u;
    static unsigned Mask(VI m) { return _mm512_test_epi64_mask((__m512i)m, (__m512i)m); }
    static VD Abs(VD x) { return (VD)_mm512_abs_pd((__m512d)x); }
    static VD Gather(VI index, VI mask, const double* base) {
        const __mmask8 lanes = _mm512_test_epi64_mask((__m512i)mask, (__m512i)mask);
        return (VD)_mm512_mask_i64gather_pd(_mm512_setzero_pd(), lanes, (__m512i)index, base, 8);
    }
};

} // namespace

void RunPixelLanesAvx512(const LaneSetup* setup, const LanePixel* pixels, std::size_t size,
                         std::int32_t* counts, EscapeFinish* finishes, DeepStats* stats) {
    RunLanes<Avx512Lanes>(setup, pixels, size, counts, finishes, stats);
}

} // namespace zentrova::deep
