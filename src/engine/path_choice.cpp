/*
 * A fixed table of paths ordered slowest to fastest, each with a test of whether it runs here.
 * Lookups by name or enum scan it, FastestKernelPath keeps the last runnable entry, and
 * ChooseKernelPath lets the environment variable override that.
 */
#include "engine/path_choice.h"

#include "engine/vector_bound.h"
#include "engine/x87_paths.h"
#include "engine/x87_periodic.h"

#include <cstdlib>

namespace zentrova {

namespace {

bool Always() {
    return true;
}

// Slowest first: the fastest path that runs here is the last one whose test passes.
const KernelPathInfo kPaths[] = {
    {KernelPath::X87Single, "single", CountX87Single, Always},
    {KernelPath::X87Pair, "pair", CountX87Pair, Always},
    {KernelPath::X87Periodic, "periodic", CountX87Periodic, Always},
    {KernelPath::VectorSse2, "sse2", CountVectorSse2, Always},
    {KernelPath::VectorAvx2, "avx2", CountVectorAvx2, HasAvx2},
    {KernelPath::VectorAvx512, "avx512", CountVectorAvx512, HasAvx512},
};

} // namespace

std::span<const KernelPathInfo> AllKernelPaths() {
    return kPaths;
}

const KernelPathInfo* FindKernelPath(std::string_view name) {
    for (const KernelPathInfo& path : kPaths) {
        if (name == path.name)
            return path.runsHere() ? &path : nullptr;
    }
    return nullptr;
}

const KernelPathInfo& FastestKernelPath() {
    // The first entry's test is Always, so the result is runnable even if no later test passes.
    const KernelPathInfo* best = &kPaths[0];
    for (const KernelPathInfo& path : kPaths) {
        if (path.runsHere())
            best = &path;
    }
    return *best;
}

const KernelPathInfo& KernelPathOf(KernelPath path) {
    for (const KernelPathInfo& info : kPaths) {
        if (info.path == path)
            return info;
    }
    // A value missing from the table yields the single-point kernel.
    return kPaths[0];
}

const KernelPathInfo& ChooseKernelPath() {
    if (const char* forced = std::getenv("ZENTROVA_KERNEL_PATH")) {
        // An unknown name, or one that cannot run here, silently falls back to the fastest path.
        if (const KernelPathInfo* path = FindKernelPath(forced))
            return *path;
    }
    return FastestKernelPath();
}

} // namespace zentrova
