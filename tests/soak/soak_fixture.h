// The running program driven by soak inputs, with no audio device and the real timer suspended.
// Each input goes through the real event translation and handlers; afterwards the match is checked
// against its invariants, against the new legs the input must have started, and, for inputs that
// must change nothing (ignored keys, Enter with nothing typed, a digit past 180, Oops with an empty
// history, moves, paints, ticks), against the record as it was before.
#pragma once

#include <vector>

#include "tests/integration/scorer_fixture.h"
#include "tests/soak/soak_input.h"
#include "tests/support/env_guard.h"
#include "tests/support/match_text.h"

namespace tolvane {

class SoakFixture : public ScorerFixture {
  protected:
    void SetUp() override;

    // Sends one input and checks the match; what went wrong, or "" when all is well.
    std::string Apply(const SoakInput& input);
    // The inputs that replay the running leg from a fresh start: those since its first input,
    // after an N when the right player started it.
    const std::vector<SoakInput>& LegReplay() const { return legReplay; }
    // How many legs the replay leaves begun, the first one included.
    long LegReplayLegs() const { return 1 + legsInReplay; }
    // True when the last input started at least one new leg.
    bool StartedNewLeg() const { return lastNewLegs > 0; }

    // What the inputs so far did, to show that the soak reached every path it claims to.
    struct Tally {
        long dartWins = 0, typedWins = 0, refusedDigits = 0, idleEnters = 0, emptyOops = 0;
        long legs = 1, clicks = 0, beeps = 0;
    };
    Tally tally;

  private:
    struct Before {
        MatchState state;
        std::size_t history;
        long clicks, beeps, boxes;
    };
    void Send(const SoakInput& input);
    int NewLegsAsked(const SoakInput& input) const;
    std::string FreshLegProblem() const;
    std::string UnchangedProblem(const SoakInput& input, const Before& before);

    // SDL finds no audio device under this name: sndPlaySound and MessageBeep return 0 at once.
    testsupport::EnvGuard noAudioDevice{"SDL_AUDIODRIVER", "none"};
    std::vector<SoakInput> legReplay;
    long legsInReplay = 0;  // new legs its inputs start
    long boxes = 0;
    long playedSounds = 0;
    int lastNewLegs = 0;
};

}  // namespace tolvane
