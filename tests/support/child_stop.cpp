// SIGTERM first, so a server can clean up its sockets and folders; SIGKILL when it does not end.
#include "tests/support/child_stop.h"

#include <sys/wait.h>

#include <csignal>
#include <thread>

namespace testsupport {

void StopChild(pid_t pid, std::chrono::milliseconds grace) {
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    constexpr std::chrono::milliseconds kPoll{20};
    for (auto waited = std::chrono::milliseconds{0}; waited < grace; waited += kPoll) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(kPoll);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace testsupport
