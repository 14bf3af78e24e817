// Whether the kernel can start a program at all. A cross build's tests run under an emulator, and
// the programs they start as children (the scorer, the test program itself for a death test) need
// the kernel to hand them to that emulator (binfmt_misc); where it cannot, those tests skip with
// this reason instead of failing on "Exec format error".
#pragma once

#include <optional>
#include <string>

namespace testsupport {

// The reason when the kernel refuses the program's format; nothing when it starts (it is killed at
// once) or fails for any other reason, which the test itself then reports.
std::optional<std::string> WhyTheKernelCannotStart(const std::string& program);

// The same for the running test program, as it names itself.
std::optional<std::string> WhyTheKernelCannotStartThisProgram();

}  // namespace testsupport
