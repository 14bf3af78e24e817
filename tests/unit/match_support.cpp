// Recording events, script actions and the turn fixture shared by the match rule tests.
#include "match_support.h"

#include <charconv>
#include <system_error>
#include <utility>

void PrintTo(const MatchState& state, std::ostream* out) {
    *out << "{left " << state.leftScore << " (turn " << state.leftTurnTotal << ") slots";
    for (std::size_t i = 1; i <= 3; ++i) {
        *out << ' ' << state.dartSlots[i];
    }
    *out << " | right " << state.rightScore << " (turn " << state.rightTurnTotal << ") slots";
    for (std::size_t i = 4; i <= 6; ++i) {
        *out << ' ' << state.dartSlots[i];
    }
    *out << " | slot0 " << state.dartSlots[0] << ", leftToThrow " << state.leftToThrow
         << ", typingTotal " << state.typingTotal << '}';
}

void RecordingEvents::Record(Call call, std::string text, std::string caption) {
    calls.push_back({call, std::move(text), std::move(caption),
                     match != nullptr ? match->state : MatchState{},
                     match != nullptr ? match->HistorySize() : 0});
}

std::string RecordingEvents::Names() const {
    std::string names;
    for (const RecordedCall& recorded : calls) {
        if (!names.empty()) {
            names += ' ';
        }
        switch (recorded.call) {
            case Call::Click:
                names += "click";
                break;
            case Call::Redraw:
                names += "redraw";
                break;
            case Call::Winner:
                names += "winner(" + recorded.text + '|' + recorded.caption + ')';
                break;
            case Call::Beep:
                names += "beep(" + recorded.text + ')';
                break;
        }
    }
    return names;
}

bool ApplyAction(Match& match, std::string_view token) {
    if (token == "E") {
        match.CommitTypedTotal();
        return true;
    }
    if (token == "O") {
        match.Oops();
        return true;
    }
    if (token == "N") {
        match.NewLeg();
        return true;
    }
    if (token.size() < 2 || (token[0] != 'T' && token[0] != 'D')) {
        return false;
    }
    std::int32_t value = 0;
    const char* end = token.data() + token.size();
    const auto [parsedTo, error] = std::from_chars(token.data() + 1, end, value);
    if (error != std::errc{} || parsedTo != end) {
        return false;
    }
    if (token[0] == 'T') {
        match.ThrowDart(value);
    } else {
        match.TypeDigit(value);
    }
    return true;
}

std::vector<std::string_view> SplitScript(std::string_view script) {
    std::vector<std::string_view> tokens;
    std::size_t start = script.find_first_not_of(' ');
    while (start != std::string_view::npos) {
        const std::size_t end = script.find(' ', start);
        tokens.push_back(script.substr(start, end - start));
        start = end == std::string_view::npos ? end : script.find_first_not_of(' ', end);
    }
    return tokens;
}

MatchTest::MatchTest() {
    events.Watch(match);
    match.InitMatch();
    events.calls.clear();
}

void MatchTest::StartTurn(std::int32_t leftScore, std::int32_t rightScore,
                          std::int32_t leftToThrow) {
    match.state.leftScore = leftScore;
    match.state.rightScore = rightScore;
    match.state.leftToThrow = leftToThrow;
    match.RegisterDart(leftToThrow, 0);
    events.calls.clear();
}

void MatchTest::Run(std::string_view script) {
    for (const std::string_view token : SplitScript(script)) {
        ASSERT_TRUE(ApplyAction(match, token)) << "unknown action '" << token << "'";
    }
}

void MatchTest::RunSteps(std::span<const Step> steps) {
    for (const Step& step : steps) {
        Run(step.action);
        EXPECT_EQ(match.state, step.expected) << "after " << step.action;
    }
}

MatchState Record(std::int32_t leftScore, std::int32_t rightScore, std::int32_t leftTurnTotal,
                  std::int32_t rightTurnTotal, std::array<DartCode, 6> slots,
                  std::int32_t leftToThrow, std::int32_t typingTotal) {
    return MatchState{.leftScore = leftScore,
                      .rightScore = rightScore,
                      .leftTurnTotal = leftTurnTotal,
                      .rightTurnTotal = rightTurnTotal,
                      .dartSlots = {0, slots[0], slots[1], slots[2], slots[3], slots[4], slots[5]},
                      .leftToThrow = leftToThrow,
                      .typingTotal = typingTotal};
}
