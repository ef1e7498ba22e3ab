/*
 * Computes ContinuousCount for a batch of points. ContinuousCounts chooses between the AVX2
 * routine CountsAvx2 and the scalar loop ContinuousCountsOneByOne, and both stop at the shortest
 * of the three spans. CountsAvx2 repeats the scalar steps lane by lane, using QuickLog2Avx2 for
 * the logarithms, so that both paths give the same floats.
 */
#include "colors/continuous_counts.h"

#include "colors/continuous_count.h"
#include "colors/quick_log_avx2.h"
#include "model/cpu_features.h"

#include <algorithm>
#include <cstddef>

namespace zentrova {

namespace {

// ContinuousCount four points at a time; the tail one at a time.
__attribute__((target("avx2"))) void
CountsAvx2(const std::int32_t* counts, const EscapeFinish* finishes, float* mu, std::size_t n) {
    // Each finish is loaded as two doubles, and the first is taken as its normSquared; extraSteps
    // is read separately, member by member.
    static_assert(sizeof(EscapeFinish) == 2 * sizeof(double));
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d zero = _mm256_setzero_pd();
    const __m256d interior = _mm256_set1_pd(static_cast<double>(kInteriorCount));
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        // Two finishes a load, their norms paired by an unpack and put in order.
        const __m256d first = _mm256_loadu_pd(reinterpret_cast<const double*>(finishes + i));
        const __m256d second = _mm256_loadu_pd(reinterpret_cast<const double*>(finishes + i + 2));
        // The unpack leaves the norms of finishes 0, 2, 1, 3; the permute 0b11011000 takes lanes
        // 0, 2, 1, 3 of that, which puts them back in the order 0, 1, 2, 3.
        const __m256d normSquared =
            _mm256_permute4x64_pd(_mm256_unpacklo_pd(first, second), 0b11011000);
        const __m128i extra =
            _mm_setr_epi32(finishes[i].extraSteps, finishes[i + 1].extraSteps,
                           finishes[i + 2].extraSteps, finishes[i + 3].extraSteps);
        const __m256d steps = _mm256_add_pd(
            _mm256_cvtepi32_pd(_mm_loadu_si128(reinterpret_cast<const __m128i*>(counts + i))),
            _mm256_cvtepi32_pd(extra));
        // Every lane goes through both logarithms, even a lane at or below 1 whose result means
        // nothing; the blends below throw such results away.
        const __m256d lnNorm = _mm256_mul_pd(quick_log_detail::QuickLog2Avx2(normSquared),
                                             _mm256_set1_pd(0.69314718055994531));
        const __m256d value = _mm256_sub_pd(_mm256_add_pd(steps, _mm256_set1_pd(2.0)),
                                            quick_log_detail::QuickLog2Avx2(lnNorm));
        // Above 1 the value; above 0 the steps alone; otherwise (0 or NaN) the interior, whose
        // infinity the rounding to float keeps.
        const __m256d aboveOne = _mm256_cmp_pd(normSquared, one, _CMP_GT_OQ);
        const __m256d aboveZero = _mm256_cmp_pd(normSquared, zero, _CMP_GT_OQ);
        __m256d out = _mm256_blendv_pd(interior, steps, aboveZero);
        // This blend must follow the first one: a lane above one is also above zero, and here the
        // value replaces the steps in that lane.
        out = _mm256_blendv_pd(out, value, aboveOne);
        _mm_storeu_ps(mu + i, _mm256_cvtpd_ps(out));
    }
    // The remaining n % 4 points go through the scalar function, e.g. the last 2 of 10.
    for (; i < n; ++i)
        mu[i] = ContinuousCount(counts[i], finishes[i].extraSteps, finishes[i].normSquared);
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
    // The static is set on the first call only, so the processor check runs once and later calls
    // go straight to the chosen path.
    static const bool avx2 = HasAvx2();
    if (!avx2) {
        ContinuousCountsOneByOne(counts, finishes, mu);
        return;
    }
    CountsAvx2(counts.data(), finishes.data(), mu.data(),
               std::min({counts.size(), finishes.size(), mu.size()}));
}

} // namespace zentrova
