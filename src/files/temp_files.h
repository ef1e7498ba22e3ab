#pragma once
// The temporary files a complete write leaves beside its target while it runs: their names,
// the removal of those whose writer is gone, and their removal when a signal ends the process.

#include <string>
#include <sys/types.h>

namespace zentrova {

// The temporary's file name (no folder) for the target file name `name` written by process
// `pid`: "." + name, cut so that the whole stays within `nameMax` bytes, then
// ".<hash of the whole name>-<pid>-<random>.zentrova~". The hash keeps targets that share a
// cut name apart; the pid says whose it is.
std::string TemporaryFileName(const std::string& name, pid_t pid, unsigned long long random,
                              long nameMax);

// The writer's pid when `entry` is a temporary of the target file name `name` (as named by
// TemporaryFileName with the same `nameMax`), else -1.
pid_t TemporaryOwner(const std::string& entry, const std::string& name, long nameMax);

// Removes the temporaries of `name` in `folder` that this user's processes left and whose
// process is gone (killed, or the machine stopped); the number removed.
int RemoveStaleTemporaries(const std::string& folder, const std::string& name, long nameMax);

// While a temporary is registered, SIGINT, SIGTERM and SIGHUP remove it before the process
// ends as the signal asks (a handler installed before is called after the removal; an ignored
// signal stays ignored). The handlers are set up at the first registration. Returns the slot,
// or -1 when every slot is taken (the file is then left to the next write's removal).
int RegisterTemporary(const std::string& path);
void UnregisterTemporary(int slot);

} // namespace zentrova
