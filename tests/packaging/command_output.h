// Runs a shell command for the packaging tests and keeps what it printed, so a failed check can
// show the command and its output.
#pragma once

#include <filesystem>
#include <string>

namespace packaging_test {

struct CommandResult {
    int status = -1;     // the exit status, or -1 when the command did not end normally
    std::string output;  // standard output and standard error together
};

CommandResult RunCommand(const std::string& command);

// The path in single quotes for the shell.
std::string Quoted(const std::filesystem::path& path);

}  // namespace packaging_test
