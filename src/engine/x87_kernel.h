#pragma once
// The escape-time kernel: z -> z^2 + c iterated in x87 80-bit precision, one point or two
// interleaved, on the one loop every kernel path is built from (x87_loops.h).
//
// The Mandelbrot kernel starts from z_0 = 0 with c the point. The Julia kernel is the same
// iteration with c the fixed seed and z_0 the point, in this exact order of operations:
//   1. widen x0 = re, y0 = im, seedRe and seedIm to extended (exact);
//   2. P := x0 * x0, Q := (x0 + x0) * y0, R := y0 * y0, each rounded to extended;
//   3. the Mandelbrot kernel's loop from there with c = seed: x := (P + seedRe) - R,
//      P := x * x, y := Q + seedIm, Q := (x + x) * y, R := y * y, S := R + P, the 16-bit
//      down-counter n := n - 1, stop if S > bailout (never for NaN) or n = 0;
//   4. the count is maxIter - n, as the Mandelbrot kernel counts.
// z_0 itself is never tested: pass k produces z_k, and the count is the first k with
// |z_k|^2 > bailout, or maxIter. With z_0 = 0 and the seed c the Julia kernel gives exactly
// EscapeCount(c), since step 2 then gives P = Q = R = 0.

#include "engine/escape_finish.h"
#include "engine/fractal_kind.h"
#include "engine/kernel_limits.h"

#include <cstdint>

namespace zentrova {

// Round to nearest, 64-bit significand, all exceptions masked; stays in force afterwards.
void SetKernelFpuEnvironment();

// Escape count 1..maxIter of c = re + i*im, iterated in x87 80-bit precision.
std::int16_t EscapeCount(double re, double im, KernelLimits limits);

// Escape count 1..maxIter of z_0 = re + i*im under z -> z^2 + (seedRe + i*seedIm), in the order
// above; the seed and the point in one orientation.
std::int16_t JuliaCount(double re, double im, double seedRe, double seedIm, KernelLimits limits);

// EscapeCount(re, im) for the Mandelbrot set, JuliaCount(re, im, seed) for a Julia set.
std::int16_t KernelCount(double re, double im, const FractalKind& kind, KernelLimits limits);

// KernelCount, and in `finish` what the point's continuous count needs: a point whose count is
// below the limit runs on past the bailout from where the count left it (x87_loops.h FinishOf).
std::int16_t KernelCount(double re, double im, const FractalKind& kind, KernelLimits limits,
                         EscapeFinish& finish);

// out[k] := EscapeCount(re[k], im[k], limits) for k = 0, 1, bit for bit, iterated interleaved.
void EscapeCountPair(const double re[2], const double im[2], KernelLimits limits,
                     std::int16_t out[2]);

// out[k] := KernelCount(re[k], im[k], kind, limits) for k = 0, 1, bit for bit, interleaved;
// finish[k] as KernelCount gives it, unless `finish` is null.
void KernelCountPair(const double re[2], const double im[2], const FractalKind& kind,
                     KernelLimits limits, std::int16_t out[2], EscapeFinish* finish = nullptr);

} // namespace zentrova
