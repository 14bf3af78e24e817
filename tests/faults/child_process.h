// Runs a program as a child process with a changed environment and collects its exit status and
// everything it wrote to standard output and standard error; a child that outlives the timeout is
// killed.
#pragma once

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
    bool timedOut = false;
    std::string out, err;
};

ChildOutcome RunChild(const std::string& program, const std::vector<EnvChange>& changes,
                      std::chrono::milliseconds timeout);
