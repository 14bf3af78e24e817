// Runs lintian and keeps the lines of its report that name a problem of the project's packages.
#include "tests/packaging/lintian_report.h"

#include <sstream>

#include "tests/packaging/command_output.h"

namespace packaging_test {

// Runs lintian once and filters its report line by line, so an empty result means that nothing
// objectionable was reported. Errors and warnings are recognised by their prefix, lesser findings
// only by the tags listed here.
std::vector<std::string> LintianProblems(const std::filesystem::path& package, bool hardened) {
    const auto report =
        RunCommand("lintian -EI --pedantic --color never " + Quoted(package) + " 2>/dev/null");
    if (report.status != 0)
        return {"lintian ended with status " + std::to_string(report.status) + ":\n" +
                report.output};
    std::vector<std::string> forbiddenInfo = {"binary-has-unneeded-section"};
    // A tag's beginning is enough: with ": " in front, this entry matches every tag that starts
    // with "hardening-", such as in "I: name: hardening-no-pie".
    if (hardened)
        forbiddenInfo.push_back("hardening-");
    std::vector<std::string> problems;
    std::istringstream lines(report.output);
    for (std::string line; std::getline(lines, line);) {
        bool problem = line.starts_with("E: ") || line.starts_with("W: ");
        for (const std::string& tag : forbiddenInfo)
            problem = problem || line.find(": " + tag) != std::string::npos;
        if (problem)
            problems.push_back(line);
    }
    return problems;
}

}  // namespace packaging_test
