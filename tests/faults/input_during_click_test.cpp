// Clicks and keys that arrive while the click sound is playing wait in the queue and are all
// handled afterwards, in the order they came. The sound goes to SDL's disk driver, which plays in
// real time, so each click really holds its handler for the length of the sound.
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "tests/integration/scorer_fixture.h"
#include "tests/support/env_guard.h"

namespace {

// The bytes of one click as the device plays it: 1024 samples of 16 bits.
constexpr std::uintmax_t kClickBytes = 1024 * 2;

class InputDuringClick : public ScorerFixture {
  protected:
    void TearDown() override {
        ScorerFixture::TearDown();
        std::filesystem::remove(diskFile);
    }
    const std::string diskFile =
        ::testing::TempDir() + "tolvane_faults_" + std::to_string(getpid()) + ".raw";
    testsupport::EnvGuard driver{"SDL_AUDIODRIVER", "disk"};
    testsupport::EnvGuard output{"SDL_DISKAUDIOFILE", diskFile};
};

// What the record shows when a click sounds: the sound comes before the change it acknowledges,
// so each entry is the state that the previous input left.
struct Heard {
    std::int32_t leftScore, leftTurnTotal, typingTotal, leftToThrow;
    friend bool operator==(const Heard&, const Heard&) = default;
};

std::ostream& operator<<(std::ostream& os, const Heard& h) {
    return os << "{" << h.leftScore << ", " << h.leftTurnTotal << ", " << h.typingTotal << ", "
              << h.leftToThrow << "}";
}

TEST_F(InputDuringClick, EveryInputIsHandledAfterwardsInOrder) {
    std::vector<Heard> heard;
    AfxSetSoundObserver([this, &heard](const SoundCall& call) {
        sounds.push_back(call);
        const MatchState& s = State();
        heard.push_back({s.leftScore, s.leftTurnTotal, s.typingTotal, s.leftToThrow});
    });
    // All at once, before the first of them is handled: each waits while the clicks before it
    // sound.
    auto click = [this](int x, int y) {
        AfxPushMouseMove(clientX + x, clientY + y);
        AfxPushLeftButtonDown(clientX + x, clientY + y);
        AfxPushLeftButtonUp(clientX + x, clientY + y);
    };
    click(320, 130);                                        // triple 20: 441
    AfxPushKeyDown(TestKeyNamed(TestNamedKey::Backspace));  // undone: 501
    click(320, 200);                                        // single 20: 481
    click(10, 10);                                          // a miss
    AfxPushKeyDown(TestDigitRowKey(5));                     // darts given back, 5 typed
    AfxPushKeyDown(TestKeypadDigitKey(0));                  // 50
    AfxPushKeyDown(TestKeyNamed(TestNamedKey::Return));     // 451, the right player to throw
    click(320, 60);                                         // the right player's double 20: 461
    Pump();

    const std::vector<Heard> expected = {
        {501, 0, 0, 1},  {441, 60, 0, 1}, {501, 0, 0, 1},  {481, 20, 0, 1},
        {481, 20, 0, 1}, {501, 5, 1, 1},  {501, 50, 1, 1}, {451, 0, 0, 0},
    };
    EXPECT_EQ(heard, expected) << "the record as each click sounded: left score, left total, "
                                  "typingTotal, leftToThrow";
    EXPECT_EQ(State().leftScore, 451);
    EXPECT_EQ(State().rightScore, 461);
    EXPECT_EQ(State().dartSlots[4], 220);
    for (const SoundCall& call : sounds)
        EXPECT_EQ(call.result, TRUE) << "each click was played";
    std::error_code error;
    EXPECT_GE(std::filesystem::file_size(diskFile, error), expected.size() * kClickBytes)
        << "the disk driver received every click in full";
}

}  // namespace
