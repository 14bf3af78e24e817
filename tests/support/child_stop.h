// Ends a child process the tests started: SIGTERM, a grace period to exit, then SIGKILL.
#pragma once

#include <sys/types.h>

#include <chrono>

namespace testsupport {

// Returns once the child is reaped; does nothing for a pid <= 0.
void StopChild(pid_t pid, std::chrono::milliseconds grace);

}  // namespace testsupport
