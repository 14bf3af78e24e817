// Starts the program in a forked child whose error pipe closes on a successful exec: a closed pipe
// means the kernel took the format, an errno on it says why not.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>

#include "tests/support/exec_check.h"

namespace testsupport {

std::optional<std::string> WhyTheKernelCannotStart(const std::string& program) {
    std::array<int, 2> errorPipe{};
    if (pipe2(errorPipe.data(), O_CLOEXEC) != 0)
        return std::nullopt;
    std::string path = program;
    const pid_t pid = fork();
    if (pid == 0) {
        close(errorPipe[0]);
        // Killed as soon as it starts: no environment (no display to reach), no output.
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        std::array<char*, 2> argv{path.data(), nullptr};
        std::array<char*, 1> envp{nullptr};
        execve(path.c_str(), argv.data(), envp.data());
        const int error = errno;
        [[maybe_unused]] const ssize_t written = write(errorPipe[1], &error, sizeof error);
        _exit(127);
    }
    close(errorPipe[1]);
    if (pid < 0) {
        close(errorPipe[0]);
        return std::nullopt;
    }
    int error = 0;
    const ssize_t got = read(errorPipe[0], &error, sizeof error);
    close(errorPipe[0]);
    if (got == 0)
        kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    if (got == sizeof error && error == ENOEXEC) {
        return "the kernel cannot start " + program + " (" + std::strerror(error) +
               "): a program for another machine needs its emulator registered with binfmt_misc";
    }
    return std::nullopt;
}

std::optional<std::string> WhyTheKernelCannotStartThisProgram() {
    std::array<char, PATH_MAX> self{};
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (length <= 0)
        return std::nullopt;
    return WhyTheKernelCannotStart(std::string(self.data(), static_cast<std::size_t>(length)));
}

}  // namespace testsupport
