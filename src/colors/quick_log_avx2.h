#pragma once
// QuickLog2 in four AVX2 lanes, for the loops over many points that are built for AVX2 and
// called only where the processor has it.

#include "colors/quick_log.h"

#include <immintrin.h>

namespace zentrova::quick_log_detail {

// QuickLog2 of each lane, with its operations in its order, so that every lane gives the scalar
// result bit for bit: the exponent and the table index become doubles by adding their bits to
// those of 2^52 (exact for any 52-bit integer) instead of a conversion AVX2 lacks; the table is
// read by gathers (four scalar loads measured slower).
__attribute__((target("avx2"))) inline __m256d QuickLog2Avx2(__m256d x) {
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
    const __m256d invStart = _mm256_i64gather_pd(kLog2Table.invStart, index, sizeof(double));
    const __m256d log2Start = _mm256_i64gather_pd(kLog2Table.log2Start, index, sizeof(double));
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

} // namespace zentrova::quick_log_detail
