// Commands through popen with standard error joined to standard output.
#include "tests/packaging/command_output.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>

namespace packaging_test {

CommandResult RunCommand(const std::string& command) {
    CommandResult result;
    // The pointer closes the pipe if appending output throws. When popen fails, the result keeps
    // its status of -1 and empty output.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    if (!pipe)
        return result;
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
        result.output.append(buffer.data(), got);
    // Releasing first prevents a second pclose, whose return value is needed here for the exit
    // status.
    const int raw = pclose(pipe.release());
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

std::string Quoted(const std::filesystem::path& path) {
    std::string quoted = "'";
    for (const char c : path.string()) {
        // Single quotes allow no escape inside, so the quote is closed, escaped and reopened: it's
        // becomes 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

}  // namespace packaging_test
