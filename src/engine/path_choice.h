#pragma once
// The kernel paths by name, and the choice among them: the fastest this processor runs, unless
// the environment variable ZENTROVA_KERNEL_PATH names another.

#include "engine/count_path.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace zentrova {

// Which kernel computes a batch. Every path gives EscapeCount's counts bit for bit.
enum class KernelPath : std::uint8_t {
    X87Single,    // the plain kernel, one point at a time
    X87Pair,      // two points at a time interleaved in the x87 registers, an odd last one alone
    X87Periodic,  // the pair, and a point whose state repeats stops with the limit as its count
    VectorSse2,   // double lanes with a proven bound, 2 wide; undecided points to X87Periodic
    VectorAvx2,   // the same, 4 wide
    VectorAvx512, // the same, 8 wide
};

struct KernelPathInfo {
    KernelPath path;
    const char* name; // as ZENTROVA_KERNEL_PATH spells it
    CountPath count;
    bool (*runsHere)(); // whether this processor has what the path needs
};

// Every path, the plain single-point kernel first.
std::span<const KernelPathInfo> AllKernelPaths();

// The path called `name`, or nullptr when there is none of that name or it cannot run here.
const KernelPathInfo* FindKernelPath(std::string_view name);

// The path ZENTROVA_KERNEL_PATH names when it can run here, otherwise the fastest that can.
const KernelPathInfo& ChooseKernelPath();

// The fastest path that runs on this processor.
const KernelPathInfo& FastestKernelPath();

// The entry of `path`.
const KernelPathInfo& KernelPathOf(KernelPath path);

} // namespace zentrova
