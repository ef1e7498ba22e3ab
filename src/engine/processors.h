#pragma once
// How many processors this process may run on.

namespace zentrova {

// The processors in the process's affinity mask (taskset, cgroups' cpusets), at least 1; the
// processors online when the mask cannot be read.
int UsableProcessors();

} // namespace zentrova
