// lintian at its most thorough (`-EI --pedantic`) on a Debian package, for the package tests of
// the native and the ARM builds.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace packaging_test {

// The lines of lintian's report that the project's packages must not have: every error and
// warning, the informational tag of a needless section, and, for a package built with Debian's
// flags (hardened), the tags of missing hardening. A lintian that could not run gives its output
// as the one problem.
std::vector<std::string> LintianProblems(const std::filesystem::path& package, bool hardened);

}  // namespace packaging_test
