#pragma once
// The one shape of every kernel path: points in, counts out. Every path gives exactly the
// counts of the plain kernel (EscapeCount, or JuliaCount for a Julia set), point by point; they
// differ only in how fast they get there.

#include "engine/escape_finish.h"
#include "engine/fractal_kind.h"
#include "engine/x87_kernel.h"

#include <cstdint>
#include <span>

namespace zentrova {

// What a path reports of one batch besides its counts.
struct PathReport {
    // Iterations as the plain kernel counts them: the sum of the counts.
    std::uint64_t iterations = 0;
    // Iterations the path actually ran: fewer when it proved a point periodic, more when a
    // vector lane had to be recomputed in x87.
    std::uint64_t performed = 0;
    // Points the vector path could not decide and handed to the x87 kernel.
    std::uint64_t fallbacks = 0;

    PathReport& operator+=(const PathReport& other) {
        iterations += other.iterations;
        performed += other.performed;
        fallbacks += other.fallbacks;
        return *this;
    }
};

// What a batch is computed with: the limits, and the set its points are iterated for.
struct KernelJob {
    KernelLimits limits;
    FractalKind kind; // the seed in the orientation of the batch's points
};

// counts[i] := KernelCount(re[i], im[i], job.kind, job.limits) for every i; the three spans have
// one length. Unless `finishes` is empty (it then has that length too), finishes[i] gets what
// point i's continuous count needs: the plain kernel's finish bit for bit from the x87 paths,
// from the vector lanes one within the tolerance docs/vector_bound.md states.
using CountPath = PathReport (*)(std::span<const double> re, std::span<const double> im,
                                 const KernelJob& job, std::span<std::int16_t> counts,
                                 std::span<EscapeFinish> finishes);

// The plain kernel's iteration count of a batch: the sum of its counts.
inline std::uint64_t IterationsOf(std::span<const std::int16_t> counts) {
    std::uint64_t sum = 0;
    for (const std::int16_t n : counts)
        sum += static_cast<std::uint64_t>(n);
    return sum;
}

} // namespace zentrova
