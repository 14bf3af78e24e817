// posix_spawn with the environment rewritten and both output streams read through pipes until the
// child closes them.
#include "tests/faults/child_process.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

// The constructor builds the child's environment and arguments, wires its standard output and
// error to two pipes and spawns it. Finish then drains both pipes until each reaches end of file
// or the deadline passes, reaps the child and sets finished_. The destructor relies on that flag
// to tell whether a child is still to be killed and reaped.
extern char** environ;

namespace {

// Copies each inherited entry whose name, the text before the first '=', is not in changes, then
// appends the changes that have a value. A change without a value therefore only drops the
// inherited entry.
std::vector<std::string> ChangedEnvironment(const std::vector<EnvChange>& changes) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        const bool changed = std::any_of(changes.begin(), changes.end(),
                                         [&name](const EnvChange& c) { return c.name == name; });
        if (!changed)
            entries.push_back(text);
    }
    for (const EnvChange& change : changes) {
        if (change.value)
            entries.push_back(change.name + "=" + *change.value);
    }
    return entries;
}

// Setting the end to -1 makes a second call harmless, so the destructor can close whatever is
// still open.
void CloseEnd(int& end) {
    if (end >= 0)
        close(end);
    end = -1;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::vector<EnvChange>& changes, const std::vector<int>& closed) {
    std::vector<std::string> environment = ChangedEnvironment(changes);
    std::vector<char*> envp;
    // The pointers lead into the strings of environment, which must stay unchanged until
    // posix_spawn returns.
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    if (pipe(out_.data()) != 0 || pipe(err_.data()) != 0)
        throw std::runtime_error("pipe failed");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out_[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err_[1], STDERR_FILENO);
    // These closes come after the dup2 actions, which would otherwise open descriptors 1 and 2
    // again.
    for (const int descriptor : closed)
        posix_spawn_file_actions_addclose(&actions, descriptor);
    const int spawned =
        posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write ends: while it held them, the reads in Finish would never
    // see end of file.
    CloseEnd(out_[1]);
    CloseEnd(err_[1]);
    if (spawned != 0) {
        // A constructor that throws gets no destructor call, so the read ends are closed here.
        // posix_spawn returns its error number, hence strerror(spawned).
        CloseEnd(out_[0]);
        CloseEnd(err_[0]);
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(spawned));
    }
}

ChildProcess::~ChildProcess() {
    if (!finished_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    CloseEnd(out_[0]);
    CloseEnd(err_[0]);
}

ChildOutcome ChildProcess::Finish(std::chrono::milliseconds timeout) {
    ChildOutcome outcome;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Both pipes are polled together, so a child that fills one while the other is silent does not
    // block.
    std::array<pollfd, 2> fds{{{out_[0], POLLIN, 0}, {err_[0], POLLIN, 0}}};
    const std::array<std::string*, 2> sinks{&outcome.out, &outcome.err};
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            outcome.timedOut = true;
            kill(pid_, SIGKILL);
            break;
        }
        if (poll(fds.data(), fds.size(), static_cast<int>(left.count())) < 0)
            break;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            std::array<char, 4096> buffer;
            const ssize_t n = read(fds[i].fd, buffer.data(), buffer.size());
            if (n <= 0) {
                // poll skips negative descriptors, so a finished stream drops out and the loop
                // ends once both are -1.
                fds[i].fd = -1;
            } else {
                sinks[i]->append(buffer.data(), static_cast<std::size_t>(n));
            }
        }
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    // Set only after waitpid, so the destructor does not signal a process id already reaped.
    finished_ = true;
    // After a timeout exitStatus stays empty, even if the child exited just before the kill.
    if (!outcome.timedOut && WIFEXITED(status))
        outcome.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        outcome.signal = WTERMSIG(status);
    return outcome;
}

ChildOutcome RunChild(const std::string& program, const std::vector<EnvChange>& changes,
                      std::chrono::milliseconds timeout) {
    // The temporary lives until Finish has returned; its destructor then only closes the read
    // ends.
    return ChildProcess(program, changes).Finish(timeout);
}
