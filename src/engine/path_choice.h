#pragma once
// The kernel paths by name, and the choice among them: the fastest this processor runs, unless
// the environment variable ZENTROVA_KERNEL_PATH names another.

#include "engine/count_path.h"

#include <span>
#include <string_view>

namespace zentrova {

struct KernelPathInfo {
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

} // namespace zentrova
