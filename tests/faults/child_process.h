// Runs a program as a child process with a changed environment and collects its exit status and
// everything it wrote to standard output and standard error; a child that outlives the timeout is
// killed.
#pragma once

#include <sys/types.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct EnvChange {
    std::string name;
    std::optional<std::string> value;  // nothing: removed from the environment
};

struct ChildOutcome {
    std::optional<int> exitStatus;  // nothing when it was killed by a signal or the timeout
    int signal = 0;                 // the signal that ended it, if one did
    bool timedOut = false;
    std::string out, err;
};

class ChildProcess {
  public:
    // Starts the program with no arguments, with the standard descriptors in closed (0, 1 or 2)
    // closed and the others read by Finish; throws std::runtime_error when it cannot.
    ChildProcess(const std::string& program, const std::vector<EnvChange>& changes,
                 const std::vector<int>& closed = {})
        : ChildProcess(program, {}, changes, closed) {}
    // The same with arguments.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<EnvChange>& changes, const std::vector<int>& closed = {});
    ~ChildProcess();  // kills the child if it has not been finished
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    // Reads both streams until the child closes them, killing it when the timeout passes first,
    // and waits for it to end.
    ChildOutcome Finish(std::chrono::milliseconds timeout);

  private:
    pid_t pid_ = -1;
    bool finished_ = false;
    std::array<int, 2> out_{-1, -1}, err_{-1, -1};  // read ends, write ends
};

ChildOutcome RunChild(const std::string& program, const std::vector<EnvChange>& changes,
                      std::chrono::milliseconds timeout);
