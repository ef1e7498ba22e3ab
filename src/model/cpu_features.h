#pragma once
// What the processor runs beyond the x86-64 baseline, for the loops built for wider vectors.

namespace zentrova {

// Whether this processor (and its operating system) runs AVX2 and AVX-512F code. Safe in static
// initialisers too (the benchmarks register their paths in one).
bool HasAvx2();
bool HasAvx512();

} // namespace zentrova
