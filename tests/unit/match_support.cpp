// Recording effects, script actions, positions and the turn fixture of the match tests.
#include "match_support.h"

#include <algorithm>
#include <optional>

namespace tolvane {

std::string_view NameOf(Effect effect) {
    switch (effect) {
        case Effect::Click:
            return "click";
        case Effect::Redraw:
            return "redraw";
        case Effect::Winner:
            return "winner";
        case Effect::Beep:
            return "beep";
        case Effect::Close:
            return "close";
        case Effect::Default:
            return "default";
    }
    // The switch names each enumerator without a default label, so this line is reached only by a
    // value that matches none of them.
    return "no effect";
}

void PrintTo(Effect effect, std::ostream* out) {
    *out << NameOf(effect);
}

void RecordingEffects::Record(Effect effect, Side winner) {
    // Takes the record at the moment of the call, so a test can tell what had already changed when
    // the effect came. Until Watch has been called there is no match, and an empty record with a
    // history size of 0 is kept instead.
    calls.push_back({effect, winner, match != nullptr ? match->State() : MatchState{},
                     match != nullptr ? match->HistorySize() : 0});
}

std::string RecordingEffects::Names() const {
    std::string names;
    for (const RecordedEffect& recorded : calls) {
        names += names.empty() ? "" : " ";
        names += NameOf(recorded.effect);
        if (recorded.effect == Effect::Winner) {
            names += "(" + std::string(NameOf(recorded.winner)) + ")";
        }
    }
    return names;
}

bool ApplyAction(BoardCommands& commands, std::string_view token) {
    const std::optional<ScriptStep> step = ParseStep(token);
    if (!step) {
        return false;
    }
    // The name and the count of numbers must both fit, so a bare "T" or an "E5" falls through to
    // the refusal without any command being called.
    const std::size_t numbers = step->numbers.size();
    if (numbers == 0 && step->name == "E") {
        commands.CommitTypedTotal();
    } else if (numbers == 0 && step->name == "O") {
        commands.Oops();
    } else if (numbers == 0 && step->name == "N") {
        commands.NewLeg();
    } else if (numbers == 1 && step->name == "T") {
        commands.ThrowDart(step->numbers[0]);
    } else if (numbers == 1 && step->name == "D") {
        commands.TypeDigit(step->numbers[0]);
    } else {
        return false;
    }
    return true;
}

void PlayTo(Match& match, std::int32_t leftScore, std::int32_t rightScore, Side toThrow) {
    // Types the total digit by digit, so 180 becomes 1, 8, 0. A total of 0 still types one "0",
    // which matters because Enter with nothing typed would not pass the turn.
    const auto commit = [&match](std::int32_t total) {
        for (const char digit : std::to_string(total)) {
            match.TypeDigit(digit - '0');
        }
        match.CommitTypedTotal();
    };
    const auto reached = [&] {
        const MatchState& s = match.State();
        return s.leftScore == leftScore && s.rightScore == rightScore && SideToThrow(s) == toThrow;
    };
    // Sides commit in turn until scores and thrower all fit. To reach 100 against 501 with left to
    // throw, left commits 180, 180 and 41 while right commits 0 three times.
    for (int commits = 0; !reached(); ++commits) {
        // Ends the loop for a position that cannot be reached, such as a score above the current
        // one, where each commit would be 0.
        if (commits == 20) {
            ADD_FAILURE() << "cannot play to left " << leftScore << ", right " << rightScore << ", "
                          << NameOf(toThrow) << " to throw from " << Describe(match);
            return;
        }
        const MatchState& s = match.State();
        const bool left = SideToThrow(s) == Side::Left;
        const std::int32_t rest = left ? s.leftScore - leftScore : s.rightScore - rightScore;
        commit(std::clamp(rest, 0, 180));
    }
}

MatchTest::MatchTest() {
    effects.Watch(match);
    match.InitMatch();
}

void MatchTest::StartTurn(std::int32_t leftScore, std::int32_t rightScore, Side toThrow) {
    match.InitMatch();
    PlayTo(match, leftScore, rightScore, toThrow);
    // Drops the calls of an earlier script in the same test; PlayTo itself works on the match and
    // not through the commands.
    effects.calls.clear();
}

void MatchTest::Run(std::string_view script) {
    for (const std::string_view token : SplitScript(script)) {
        // A failed assertion leaves only this function, so RunSteps still goes on to compare the
        // record.
        ASSERT_TRUE(ApplyAction(commands, token)) << "unknown action '" << token << "'";
    }
}

void MatchTest::RunSteps(std::span<const Step> steps) {
    for (const Step& step : steps) {
        Run(step.action);
        EXPECT_EQ(match.State(), step.expected) << "after " << step.action;
    }
}

}  // namespace tolvane
