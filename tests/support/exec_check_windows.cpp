// Windows starts its own programs, and Wine the Windows build's: nothing to check.
#include "tests/support/exec_check.h"

namespace testsupport {

std::optional<std::string> WhyTheKernelCannotStart(const std::string&) {
    return std::nullopt;
}

std::optional<std::string> WhyTheKernelCannotStartThisProgram() {
    return std::nullopt;
}

}  // namespace testsupport
