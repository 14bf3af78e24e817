// Bad inputs through the running program, each with its outcome: ignored (nothing changes, no
// sound), a beep (Oops with nothing to undo), a refusal (a digit past 180: the click, no change)
// or a bust (the score stays, the turn passes). In every case the whole record after the input is
// the record before it with only the stated changes, and an input without effect leaves the
// screen as it was.
#include <SDL.h>

#include <functional>

#include "tests/integration/scorer_fixture.h"

namespace {

enum class Outcome { Ignored, Beep, Refused, Bust };

class BadInputs;

struct BadInputCase {
    const char* name;
    std::function<void(BadInputs&)> setUp;
    std::function<void(BadInputs&)> input;
    Outcome outcome;
    std::function<void(tolvane::MatchState&)> change;  // for a bust: what it changes in the record
};

void PrintTo(const BadInputCase& c, std::ostream* os) {
    *os << c.name;
}

class BadInputs : public ScorerFixture, public ::testing::WithParamInterface<BadInputCase> {
  public:
    // Left to throw at the given score, the right player at 501, by typed totals.
    void LeftAt(int score) {
        for (int rest = 501 - score; rest > 0; rest -= std::min(rest, 180)) {
            TypeTotal(std::to_string(std::min(rest, 180)));
            TypeTotal("0");
        }
        ASSERT_EQ(State().leftScore, score);
        ASSERT_EQ(State().leftToThrow, 1);
    }
};

TestKey Sdl(SDL_Keycode keycode, SDL_Scancode scancode) {
    return {keycode, scancode};
}

void Nothing(BadInputs&) {}

// The turn passes to the right player at 501: no advice, nothing in the right slots.
void PassedToRight(tolvane::MatchState& s) {
    s.leftToThrow = 0;
    s.rightTurnTotal = 0;
    s.dartSlots[4] = s.dartSlots[5] = s.dartSlots[6] = 0;
}

// A bust by the first dart of the turn: it shows in slot 1 and as the turn total.
std::function<void(tolvane::MatchState&)> FirstDartBust(tolvane::DartCode code,
                                                        std::int32_t points) {
    return [code, points](tolvane::MatchState& s) {
        s.dartSlots[1] = code;
        s.leftTurnTotal = points;
        PassedToRight(s);
    };
}

// A typed total that busts: the score stays, every slot and total is cleared, the turn passes.
void TypedBust(tolvane::MatchState& s) {
    s.dartSlots = {};
    s.leftTurnTotal = 0;
    s.typingTotal = 0;
    PassedToRight(s);
}

const BadInputCase kCases[] = {
    {"letter A", Nothing, [](BadInputs& b) { b.Key(TestLetterKey('a')); }, Outcome::Ignored, {}},
    {"F1",
     Nothing,
     [](BadInputs& b) { b.Key(TestKeyNamed(TestNamedKey::F1)); },
     Outcome::Ignored,
     {}},
    {"arrow key while typing keeps the number",
     [](BadInputs& b) { b.Digits("4"); },
     [](BadInputs& b) { b.Key(TestKeyNamed(TestNamedKey::Up)); },
     Outcome::Ignored,
     {}},
    {"Space and Tab",
     Nothing,
     [](BadInputs& b) {
         b.Key(TestKeyNamed(TestNamedKey::Space));
         b.Key(TestKeyNamed(TestNamedKey::Tab));
     },
     Outcome::Ignored,
     {}},
    {"keypad plus, minus and full stop are no digits",
     [](BadInputs& b) { b.Digits("9"); },
     [](BadInputs& b) {
         b.Key(Sdl(SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS));
         b.Key(Sdl(SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS));
         b.Key(Sdl(SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD));
     },
     Outcome::Ignored,
     {}},
    {"a key SDL does not know",
     Nothing,
     [](BadInputs& b) { b.Key(Sdl(SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN)); },
     Outcome::Ignored,
     {}},
    {"Enter with nothing typed",
     [](BadInputs& b) { b.Click(320, 200); },
     [](BadInputs& b) { b.Key(TestKeyNamed(TestNamedKey::Return)); },
     Outcome::Ignored,
     {}},
    {"click on the board window's border",
     Nothing,
     [](BadInputs& b) { b.Click(-1, 200); },
     Outcome::Ignored,
     {}},
    {"click on the black around the board",
     Nothing,
     [](BadInputs& b) { b.Click(-120, 300); },
     Outcome::Ignored,
     {}},
    {"button released without a press",
     Nothing,
     [](BadInputs& b) { b.ButtonUp(320, 130); },
     Outcome::Ignored,
     {}},
    {"Oops key with an empty history",
     Nothing,
     [](BadInputs& b) { b.Key(TestLetterKey('o')); },
     Outcome::Beep,
     {}},
    {"Oops area right after New Leg", [](BadInputs& b) { b.Click(320, 130); },
     [](BadInputs& b) {
         b.Click(50, 460);
         b.Click(500, 450);
     },
     Outcome::Beep,
     [](tolvane::MatchState& s) {
         s = {501, 501, 0, 0, {}, 0, 0};  // the New Leg before it: the right player starts
     }},
    {"1 after 18",
     [](BadInputs& b) { b.Digits("18"); },
     [](BadInputs& b) { b.Digits("1"); },
     Outcome::Refused,
     {}},
    {"0 after 180",
     [](BadInputs& b) { b.Digits("180"); },
     [](BadInputs& b) { b.Digits("0"); },
     Outcome::Refused,
     {}},
    {"keypad 1 after 0, 1, 8",
     [](BadInputs& b) { b.Digits("018"); },
     [](BadInputs& b) { b.Key(TestKeypadDigitKey(1)); },
     Outcome::Refused,
     {}},
    {"a refused digit after darts were given back",
     [](BadInputs& b) {
         b.Click(320, 130);
         b.Digits("19");
     },
     [](BadInputs& b) { b.Digits("5"); },
     Outcome::Refused,
     {}},
    {"a dart that leaves 1", [](BadInputs& b) { b.LeftAt(21); },
     [](BadInputs& b) { b.Click(320, 200); }, Outcome::Bust, FirstDartBust(120, 20)},
    {"a single to 0", [](BadInputs& b) { b.LeftAt(20); }, [](BadInputs& b) { b.Click(320, 200); },
     Outcome::Bust, FirstDartBust(120, 20)},
    {"the single bull to 0", [](BadInputs& b) { b.LeftAt(25); },
     [](BadInputs& b) { b.Click(320, 280); }, Outcome::Bust, FirstDartBust(400, 25)},
    {"a treble below 0", [](BadInputs& b) { b.LeftAt(40); },
     [](BadInputs& b) { b.Click(320, 130); }, Outcome::Bust, FirstDartBust(320, 60)},
    {"a typed total that leaves 1",
     [](BadInputs& b) {
         b.LeftAt(61);
         b.Digits("60");
     },
     [](BadInputs& b) { b.Key(TestKeyNamed(TestNamedKey::Return)); }, Outcome::Bust, TypedBust},
    {"a typed total below 0",
     [](BadInputs& b) {
         b.LeftAt(50);
         b.Digits("60");
     },
     [](BadInputs& b) { b.Key(TestKeyNamed(TestNamedKey::Return)); }, Outcome::Bust, TypedBust},
};

const char* OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Ignored:
            return "ignored";
        case Outcome::Beep:
            return "beep";
        case Outcome::Refused:
            return "refused";
        case Outcome::Bust:
            return "bust";
    }
    return "?";
}

std::string Sounds(const std::vector<SoundCall>& calls, std::size_t from) {
    std::string names;
    for (std::size_t i = from; i < calls.size(); ++i)
        names += calls[i].kind == SoundCall::Kind::PlaySound ? "click " : "beep ";
    return names;
}

TEST_P(BadInputs, HaveTheirOutcomeAndChangeNothingElse) {
    const BadInputCase& c = GetParam();
    c.setUp(*this);
    ASSERT_FALSE(HasFatalFailure()) << c.name << ": the set-up did not reach its state";
    const tolvane::MatchState before = State();
    const std::size_t historyBefore = board->match.HistorySize();
    const std::size_t soundsBefore = sounds.size();
    const testsupport::Picture screenBefore = Board();

    c.input(*this);

    tolvane::MatchState expected = before;
    if (c.change)
        c.change(expected);
    EXPECT_EQ(State(), expected) << c.name << " (" << OutcomeName(c.outcome)
                                 << "), the record before it: " << Describe(before);
    const char* expectedSounds = "";
    std::size_t expectedHistory = historyBefore;
    switch (c.outcome) {
        case Outcome::Ignored:
            break;
        case Outcome::Beep:
            expectedSounds = "click beep ";
            expectedHistory = 0;
            break;
        case Outcome::Refused:
            expectedSounds = "click ";
            break;
        case Outcome::Bust:
            expectedSounds = "click ";
            expectedHistory = historyBefore + 1;
            break;
    }
    EXPECT_EQ(Sounds(sounds, soundsBefore), expectedSounds) << c.name;
    EXPECT_EQ(board->match.HistorySize(), expectedHistory) << c.name;
    if (c.outcome == Outcome::Ignored || c.outcome == Outcome::Refused) {
        EXPECT_TRUE(Board().pixels == screenBefore.pixels)
            << c.name << ": the board window's picture changed";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BadInputs, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

}  // namespace
