#include "colors/continuous_counts.h"

#include "colors/continuous_count.h"
#include "colors/quick_log.h"

#include <immintrin.h>

#include <algorithm>
#include <cstddef>

namespace zentrova {

namespace {

// QuickLog2 in four lanes, with its operations in its order, so that every lane gives the
// scalar result: the exponent and the table index as doubles by adding their bits to those of
// 2^52 (exact for any 52-bit integer) instead of a conversion AVX2 lacks.
__attribute__((target("avx2"))) __m256d QuickLog2Avx2(__m256d x) {
    const __m256i bits = _mm256_castpd_si256(x);
    const __m256i twoTo52Bits = _mm256_set1_epi64x(0x4330000000000000LL);
    const __m256d twoTo52 = _mm256_set1_pd(4503599627370496.0);
    const __m256i exponentField =
        _mm256_and_si256(_mm256_srli_epi64(bits, 52), _mm256_set1_epi64x(0x7FF));
    const __m256d exponent =
        _mm256_sub_pd(_mm256_castsi256_pd(_mm256_or_si256(exponentField, twoTo52Bits)),
                      _mm256_set1_pd(4503599627370496.0 + 1023.0));
    const __m256d m = _mm256_castsi256_pd(
        _mm256_or_si256(_mm256_and_si256(bits, _mm256_set1_epi64x((1LL << 52) - 1)),
                        _mm256_set1_epi64x(1023LL << 52)));
    const __m256i index = _mm256_and_si256(_mm256_srli_epi64(bits, 44), _mm256_set1_epi64x(0xFF));
    const __m256d indexDouble =
        _mm256_sub_pd(_mm256_castsi256_pd(_mm256_or_si256(index, twoTo52Bits)), twoTo52);
    const __m256d start =
        _mm256_add_pd(_mm256_set1_pd(1.0), _mm256_mul_pd(indexDouble, _mm256_set1_pd(1.0 / 256.0)));
    const __m256d invStart =
        _mm256_i64gather_pd(quick_log_detail::kLog2Table.invStart, index, sizeof(double));
    const __m256d log2Start =
        _mm256_i64gather_pd(quick_log_detail::kLog2Table.log2Start, index, sizeof(double));
    const __m256d r = _mm256_mul_pd(_mm256_sub_pd(m, start), invStart);
    // r * (1 - r * (1/2 - r * (1/3)))
    const __m256d inner =
        _mm256_sub_pd(_mm256_set1_pd(0.5), _mm256_mul_pd(r, _mm256_set1_pd(1.0 / 3.0)));
    const __m256d log1p =
        _mm256_mul_pd(r, _mm256_sub_pd(_mm256_set1_pd(1.0), _mm256_mul_pd(r, inner)));
    return _mm256_add_pd(
        exponent,
        _mm256_add_pd(log2Start, _mm256_mul_pd(log1p, _mm256_set1_pd(1.4426950408889634))));
}

// ContinuousCount four points at a time; the tail one at a time.
__attribute__((target("avx2"))) void
CountsAvx2(const std::int32_t* counts, const EscapeFinish* finishes, float* mu, std::size_t n) {
    static_assert(sizeof(EscapeFinish) == 2 * sizeof(double));
    const __m256i pairs = _mm256_setr_epi64x(0, 2, 4, 6); // normSquared every second double
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d zero = _mm256_setzero_pd();
    const __m256d interior = _mm256_set1_pd(static_cast<double>(kInteriorCount));
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m256d normSquared = _mm256_i64gather_pd(
            reinterpret_cast<const double*>(finishes + i), pairs, sizeof(double));
        const __m128i extra =
            _mm_setr_epi32(finishes[i].extraSteps, finishes[i + 1].extraSteps,
                           finishes[i + 2].extraSteps, finishes[i + 3].extraSteps);
        const __m256d steps = _mm256_add_pd(
            _mm256_cvtepi32_pd(_mm_loadu_si128(reinterpret_cast<const __m128i*>(counts + i))),
            _mm256_cvtepi32_pd(extra));
        const __m256d lnNorm =
            _mm256_mul_pd(QuickLog2Avx2(normSquared), _mm256_set1_pd(0.69314718055994531));
        const __m256d value =
            _mm256_sub_pd(_mm256_add_pd(steps, _mm256_set1_pd(2.0)), QuickLog2Avx2(lnNorm));
        // Above 1 the value; above 0 the steps alone; otherwise (0 or NaN) the interior, whose
        // infinity the rounding to float keeps.
        const __m256d aboveOne = _mm256_cmp_pd(normSquared, one, _CMP_GT_OQ);
        const __m256d aboveZero = _mm256_cmp_pd(normSquared, zero, _CMP_GT_OQ);
        __m256d out = _mm256_blendv_pd(interior, steps, aboveZero);
        out = _mm256_blendv_pd(out, value, aboveOne);
        _mm_storeu_ps(mu + i, _mm256_cvtpd_ps(out));
    }
    for (; i < n; ++i)
        mu[i] = ContinuousCount(counts[i], finishes[i].extraSteps, finishes[i].normSquared);
}

bool HasAvx2Lanes() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

} // namespace

void ContinuousCountsOneByOne(std::span<const std::int32_t> counts,
                              std::span<const EscapeFinish> finishes, std::span<float> mu) {
    const std::size_t n = std::min({counts.size(), finishes.size(), mu.size()});
    for (std::size_t i = 0; i < n; ++i)
        mu[i] = ContinuousCount(counts[i], finishes[i].extraSteps, finishes[i].normSquared);
}

void ContinuousCounts(std::span<const std::int32_t> counts, std::span<const EscapeFinish> finishes,
                      std::span<float> mu) {
    static const bool avx2 = HasAvx2Lanes();
    if (!avx2) {
        ContinuousCountsOneByOne(counts, finishes, mu);
        return;
    }
    CountsAvx2(counts.data(), finishes.data(), mu.data(),
               std::min({counts.size(), finishes.size(), mu.size()}));
}

} // namespace zentrova
