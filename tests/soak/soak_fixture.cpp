// Sending soak inputs as real SDL events and judging what each did to the match.
#include "tests/soak/soak_fixture.h"

#include "geometry/command_areas.h"
#include "tests/support/match_invariants.h"

namespace tolvane {

namespace {

bool IsKeyed(const SoakInput& input) {
    return input.kind == SoakInput::Kind::Key || input.kind == SoakInput::Kind::Hold;
}

// Points off the client area never reach the area lookup and count as no area.
CommandArea AreaOf(const SoakInput& click) {
    return InClientArea(click.x, click.y) ? FindCommandArea(click.x, click.y) : CommandArea::NoArea;
}

}  // namespace

void SoakFixture::SetUp() {
    ScorerFixture::SetUp();
    // A fatal failure in the base set-up only returns from that function, so it has to be asked
    // for here before going on.
    if (HasFatalFailure())
        return;
    // The counts run on from input to input; Apply compares them with a copy taken before each
    // one. A result other than FALSE counts as a sound really played, which Apply reports as a
    // problem.
    AfxSetSoundObserver([this](const SoundCall& call) {
        ++(call.kind == SoundCall::Kind::PlaySound ? tally.clicks : tally.beeps);
        playedSounds += call.result != FALSE ? 1 : 0;
    });
    // The winner's box is closed as a player would, with Return.
    AfxSetMessageBoxObserver([this](const MessageBoxView&) {
        // Apply takes each box as one leg won.
        ++boxes;
        AfxPushKeyDown(TestKeyNamed(TestNamedKey::Return));
    });
}

void SoakFixture::Send(const SoakInput& input) {
    switch (input.kind) {
        case SoakInput::Kind::Click:
            Click(input.x, input.y);
            return;
        case SoakInput::Kind::Move:
            MoveTo(input.x, input.y);
            return;
        case SoakInput::Kind::Key:
            Key(KeyOf(input.scancode));
            return;
        case SoakInput::Kind::Hold:
            // Each repeat comes after the last was handled, as on an idle program: repeats that
            // queue up behind a busy handler merge into one key-down.
            AfxPushKeyDown(KeyOf(input.scancode));
            Pump();
            // The first key-down comes on top of the repeats: hold17,3 sends four, which is why
            // NewLegsAsked adds 1.
            for (int i = 0; i < input.repeats; ++i) {
                AfxPushKeyDown(KeyOf(input.scancode), true);
                Pump();
            }
            return;
        case SoakInput::Kind::Paint:
            AfxPushExpose();
            Pump();
            return;
        case SoakInput::Kind::Tick:
            Tick();
            return;
        case SoakInput::Kind::Focus:
            AfxPushFocusGained();
            Pump();
            return;
    }
}

// Counts the legs asked for by command alone; legs that begin through a win are added in Apply.
int SoakFixture::NewLegsAsked(const SoakInput& input) const {
    if (input.kind == SoakInput::Kind::Click)
        return AreaOf(input) == CommandArea::NewLegArea ? 1 : 0;
    if (IsKeyed(input) && MeaningOf(input.scancode).kind == KeyMeaning::Kind::NewLeg)
        return 1 + input.repeats;
    return 0;
}

std::string SoakFixture::Apply(const SoakInput& input) {
    const Match& match = board->match;
    // match is a reference and shows the new state after Send, so the old values must be copied
    // first.
    const Before before{match.State(), match.HistorySize(), tally.clicks, tally.beeps, boxes};
    Send(input);
    // Recorded before any check, so that a failing input is itself part of the replay.
    legReplay.push_back(input);
    const long won = boxes - before.boxes;
    (input.kind == SoakInput::Kind::Click ? tally.dartWins : tally.typedWins) += won;
    // A win starts a leg of its own. The leg count must be up to date before FreshLegProblem runs,
    // which works out the starting player from it.
    lastNewLegs = NewLegsAsked(input) + static_cast<int>(won);
    tally.legs += lastNewLegs;
    legsInReplay += lastNewLegs;

    // The first problem found is kept and the later checks are skipped.
    std::string problem = BrokenInvariant(match);
    if (problem.empty() && lastNewLegs > 0)
        problem = FreshLegProblem();
    if (problem.empty())
        problem = UnchangedProblem(input, before);
    if (problem.empty() && playedSounds > 0)
        problem = "a sound was played although there is no audio device";
    // After a sound new leg the replay can start over, as earlier inputs no longer matter. A
    // replay begins with the left player to throw, so if the right player starts this leg, one New
    // Leg key goes in front and counts as a leg. When a problem was found the replay stays whole.
    if (problem.empty() && lastNewLegs > 0) {
        legReplay.clear();
        legsInReplay = 0;
        if (SideToThrow(match.State()) == Side::Right) {
            legReplay.push_back({.kind = SoakInput::Kind::Key, .scancode = kNewLegScancode});
            legsInReplay = 1;
        }
    }
    return problem;
}

// Holds only just after a leg has begun. With tally.legs at 5 the left player must be to throw,
// with 2 the right; the history must be empty too, so that Oops cannot reach back into the leg
// before.
std::string SoakFixture::FreshLegProblem() const {
    const Match& match = board->match;
    // The left player starts the first leg, so the odd-numbered legs.
    const MatchState fresh{.leftScore = 501,
                           .rightScore = 501,
                           .leftTurnTotal = 0,
                           .rightTurnTotal = 0,
                           .dartSlots = {},
                           .leftToThrow = tally.legs % 2 == 1 ? 1 : 0,
                           .typingTotal = 0};
    if (match.State() != fresh || match.HistorySize() != 0 ||
        match.Darts() != std::array<DartCode, 3>{}) {
        return "leg " + std::to_string(tally.legs) + " did not start afresh: expected " +
               Describe(fresh) + " and an empty history, got " + Describe(match);
    }
    return {};
}

std::string SoakFixture::UnchangedProblem(const SoakInput& input, const Before& before) {
    // How many clicks and beeps an input that must leave the record alone sounds, if it is one.
    struct Sounds {
        long clicks, beeps;
    };
    // Stays empty for an input that may change the match, and then nothing is checked.
    std::optional<Sounds> unchanged;
    const bool typing = before.state.typingTotal != 0;
    const bool historyEmpty = before.history == 0;
    if (input.kind == SoakInput::Kind::Click) {
        if (!InClientArea(input.x, input.y)) {
            unchanged = Sounds{0, 0};
        } else if (AreaOf(input) == CommandArea::OopsArea && historyEmpty) {
            unchanged = Sounds{1, 1};
            ++tally.emptyOops;
        }
    } else if (IsKeyed(input)) {
        const KeyMeaning meaning = MeaningOf(input.scancode);
        // The state before the input describes only the first key-down of a hold; each repeat
        // meets what the one before it left. So the rules that depend on state apply to single
        // keys alone, while a key without meaning does nothing however often it repeats.
        const bool alone = input.kind == SoakInput::Kind::Key;
        if (meaning.kind == KeyMeaning::Kind::None) {
            unchanged = Sounds{0, 0};
        } else if (alone && meaning.kind == KeyMeaning::Kind::Enter && !typing) {
            unchanged = Sounds{0, 0};
            ++tally.idleEnters;
        } else if (alone && meaning.kind == KeyMeaning::Kind::Digit && typing &&
                   ThrowerTotal(before.state) * 10 + meaning.digit > 180) {
            // With 18 typed, a 1 would make 18 * 10 + 1 = 181 and is refused; a 0 makes exactly
            // 180 and is not.
            unchanged = Sounds{1, 0};
            ++tally.refusedDigits;
        } else if (alone && meaning.kind == KeyMeaning::Kind::Oops && historyEmpty) {
            unchanged = Sounds{1, 1};
            ++tally.emptyOops;
        }
    } else {
        unchanged = Sounds{0, 0};  // moves, paints, ticks and the focus change nothing
    }
    if (!unchanged)
        return {};
    const Match& match = board->match;
    // Sounds are judged as the rise since the copy was taken, so those of earlier inputs do not
    // count.
    const Sounds heard{tally.clicks - before.clicks, tally.beeps - before.beeps};
    if (match.State() == before.state && match.HistorySize() == before.history &&
        heard.clicks == unchanged->clicks && heard.beeps == unchanged->beeps) {
        return {};
    }
    return "the input must change nothing and sound " + std::to_string(unchanged->clicks) +
           " click(s) and " + std::to_string(unchanged->beeps) +
           " beep(s); before: " + Describe(before.state) + " history " +
           std::to_string(before.history) + "; after: " + Describe(match) + "; sounded " +
           std::to_string(heard.clicks) + " click(s) and " + std::to_string(heard.beeps) +
           " beep(s)";
}

}  // namespace tolvane
