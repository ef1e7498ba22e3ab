/*
 * Counts the processors in the calling thread's affinity mask, else hardware_concurrency, never
 * fewer than 1.
 */
#include "engine/processors.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace zentrova {

int UsableProcessors() {
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof mask, &mask) == 0)
        return std::max(CPU_COUNT(&mask), 1);
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

} // namespace zentrova
