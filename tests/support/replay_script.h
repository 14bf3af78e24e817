// The one notation of replay scripts, shared by the seeded random tests of the commands and the
// soak of the running program: steps apart by spaces, each a name of letters with its numbers
// written straight after it and apart by commas ("T320 D6 E", "click320,130 key40 hold42,3
// tick"). Each test gives the names their meaning; a failing seeded run prints its case in this
// notation, ready to paste into the test's table of replay cases.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

struct ScriptStep {
    std::string name;
    std::vector<std::int32_t> numbers;
};

// The steps of a script as written, without checking them.
std::vector<std::string_view> SplitScript(std::string_view script);
// One step read back; nothing for a step with no name or with a number that does not read.
std::optional<ScriptStep> ParseStep(std::string_view step);
// "click320,130", "tick".
std::string FormatStep(std::string_view name, std::span<const std::int32_t> numbers = {});

// The line a failing seeded run prints, a case for its table as it stands:
//   {"seed 7 step 12", "T320 D5 E"},
// with further fields of the table (", 3") after the script.
std::string ReplayCaseLine(std::uint64_t seed, std::uint64_t step, std::string_view script,
                           std::string_view moreFields = {});

}  // namespace tolvane
