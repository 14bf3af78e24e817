// The steps of replay scripts read back as written, and a malformed step is refused rather than
// read as something else.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/replay_script.h"

namespace tolvane {
namespace {

TEST(ReplayScript, StepsReadBackAsWritten) {
    struct Case {
        const char* step;
        const char* name;
        std::vector<std::int32_t> numbers;
    };
    // A minus sign belongs to the number and also ends the name, as in "click-1,100". The last
    // case holds both limits of a 32-bit integer.
    const Case cases[] = {{"T320", "T", {320}},
                          {"E", "E", {}},
                          {"click-1,100", "click", {-1, 100}},
                          {"hold42,3", "hold", {42, 3}},
                          {"move2147483647,-2147483648", "move", {2147483647, -2147483648}}};
    for (const Case& c : cases) {
        const std::optional<ScriptStep> step = ParseStep(c.step);
        // Has to be an assertion that stops the test, since the lines below dereference the
        // optional.
        ASSERT_TRUE(step) << c.step;
        EXPECT_EQ(step->name, c.name) << c.step;
        EXPECT_EQ(step->numbers, c.numbers) << c.step;
        EXPECT_EQ(FormatStep(step->name, step->numbers), c.step);
    }
}

TEST(ReplayScript, MalformedStepsAreRefused) {
    // Covers a missing name, empty list entries, stray characters, a plus sign, spaces and a
    // fraction. 2147483648 is one more than a 32-bit integer holds and must be refused, not
    // wrapped.
    for (const char* step : {"", "320", "-5", "T3,", "T,3", "T3,,4", "T3x", "T+3", "T3 ", "T 3",
                             "T2147483648", "click1.5,2"}) {
        EXPECT_FALSE(ParseStep(step)) << "'" << step << "'";
    }
}

TEST(ReplayScript, ScriptsSplitAtSpacesAndFailuresPrintAPastableCase) {
    EXPECT_EQ(SplitScript("  T320  D6 E "), (std::vector<std::string_view>{"T320", "D6", "E"}));
    EXPECT_TRUE(SplitScript("   ").empty());
    EXPECT_EQ(ReplayCaseLine(7, 12, "T320 D5 E"), R"({"seed 7 step 12", "T320 D5 E"},)");
    // The optional last argument is put in unchanged between the script and the closing brace, so
    // it has to bring its own comma.
    EXPECT_EQ(ReplayCaseLine(20261218, 3, "key30 tick", ", 2"),
              R"({"seed 20261218 step 3", "key30 tick", 2},)");
}

}  // namespace
}  // namespace tolvane
