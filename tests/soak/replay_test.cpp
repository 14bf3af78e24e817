// Replays of soak inputs from a fresh start, each checked after every input as in the soak itself:
// the cases below pin paths the soak reaches only now and then, and a case that the soak prints
// on failure is pasted in here. Also: the replay script reads back as the inputs it was written
// from.
#include <string_view>

#include "tests/soak/soak_fixture.h"

namespace tolvane {
namespace {

struct ReplayCase {
    const char* name;
    std::string_view inputs;
    long legsAfter;  // legs begun by the end, the first included
};

void PrintTo(const ReplayCase& c, std::ostream* os) {
    *os << c.name;
}

// Scancodes: digits 30 (1) to 39 (0), keypad 89 (1) to 98 (0), 40 Return, 88 keypad Enter,
// 41 Escape, 42 Backspace, 18 O, 17 N. Client coordinates: the triple 20 at (320, 130), the double
// 20 at (320, 60), Oops at (500, 450), New Leg at (50, 460).
const ReplayCase kReplays[] = {
    {"Oops and Enter with nothing to undo or commit", "key18 key40 click500,450 hold42,4 key88", 1},
    {"digits past 180 are refused, the commit and its undo",
     "key30 key37 key30 key39 key30 key40 key41 key18 key18 key18", 1},
    {"held N starts four new legs, the fifth leg is the left player's", "hold17,3 click320,130", 5},
    {"clicks and moves off the client area change nothing",
     "click-1,100 click638,20 click100,478 click-150,-100 move900,600 click2000,-5", 1},
    {"typed totals to 100, then the advised triple 20 and double 20 win, with ticks and paints",
     "key30 key37 key39 key40 key39 key40 key30 key37 key39 key40 key39 key40 tick paint key33 "
     "key30 key40 key39 key40 click320,130 tick click320,60 click320,60 paint",
     2},
    {"a click drops a typed number and Oops brings it back",
     "key35 key39 click320,200 key41 key40 focus", 1},
    {"a win by a typed total with the right player starting",
     "key17 key30 key37 key39 key40 key39 key40 key30 key37 key39 key40 key39 key40 key30 key33 "
     "key30 key40",
     3},
};

class Replay : public SoakFixture, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(Replay, EveryInputKeepsTheMatchSound) {
    std::string error;
    const auto inputs = ParseInputs(GetParam().inputs, &error);
    ASSERT_TRUE(inputs) << "unreadable input: " << error;
    for (std::size_t i = 0; i < inputs->size(); ++i) {
        ASSERT_EQ(Apply((*inputs)[i]), "")
            << GetParam().name << ", input " << i << ": " << FormatInputs({(*inputs)[i]});
    }
    EXPECT_EQ(tally.legs, GetParam().legsAfter) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Replay, ::testing::ValuesIn(kReplays),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

class ReplayText : public SoakFixture {};

TEST_F(ReplayText, ReadsBackAsTheInputsItWasWrittenFrom) {
    RandomInputs random(7);
    std::vector<SoakInput> inputs;
    for (int i = 0; i < 5000; ++i)
        inputs.push_back(random.Next(board->match.State()));
    const std::string text = FormatInputs(inputs);
    std::string error;
    const auto read = ParseInputs(text, &error);
    ASSERT_TRUE(read) << "unreadable input: " << error;
    ASSERT_EQ(read->size(), inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        EXPECT_EQ((*read)[i], inputs[i])
            << "input " << i << " written as " << FormatInputs({inputs[i]}) << ", read back as "
            << FormatInputs({(*read)[i]});
    }
    EXPECT_FALSE(ParseInputs("click3", &error)) << "a click needs two numbers";
    EXPECT_FALSE(ParseInputs("click3,", &error)) << "a comma needs a number after it";
    EXPECT_FALSE(ParseInputs("click 320,130", &error)) << "a number belongs to a name";
    EXPECT_FALSE(ParseInputs("jump1,2", &error)) << "no such input";
    EXPECT_FALSE(ParseInputs("tick5", &error)) << "a tick takes no number";
    EXPECT_FALSE(ParseInputs("key4x", &error)) << "a number must read whole";
}

}  // namespace
}  // namespace tolvane
