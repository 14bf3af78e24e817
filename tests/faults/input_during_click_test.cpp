// Clicks and keys that arrive while the click sound is playing wait in the queue and are all
// handled afterwards, in the order they came, also across the winner's box. The sound goes to
// SDL's disk driver, which plays in real time, so each click really holds its handler for the
// length of the sound.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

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
        const tolvane::MatchState& s = State();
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

// What SDL 2.26 reported under Xvfb for
//   xdotool key --delay 0 1 8 0 Return 0 Return 1 8 0 Return 0 Return 1 4 1 Return Return 1 0 0
//   Return
// with the program busy while it arrived: each X event (X+ press, X- release, by X key code) and
// the key events SDL made of it (D down, R down flagged as a repeat, U up). SDL dropped every
// release that a press of the same key followed within 2 ms, and took those presses for repeats.
constexpr const char* kMachineSpeedTrace =
    "X+10 D:1 X-10 U:1 X+17 D:8 X-17 U:8 X+19 D:0 X-19 U:0 X+36 D:Return X-36 X+19 D:0 X-19 "
    "X+36 R:Return X-36 X+10 D:1 X-10 U:1 X+17 D:8 X-17 U:8 X+19 R:0 X-19 X+36 R:Return X-36 "
    "X+19 R:0 X-19 U:0 X+36 R:Return X-36 X+10 D:1 X-10 X+13 D:4 X-13 U:4 X+10 R:1 X-10 "
    "X+36 R:Return X-36 X+36 R:Return X-36 X+10 R:1 X-10 U:1 X+19 D:0 X-19 X+19 R:0 X-19 U:0 "
    "X+36 R:Return X-36 U:Return";

void PushTrace(const std::string& trace) {
    std::istringstream tokens(trace);
    for (std::string token; tokens >> token;) {
        if (token[0] == 'X') {
            AfxPushXKeyEvent(token[1] == '+', static_cast<unsigned>(std::stoi(token.substr(2))));
            continue;
        }
        const std::string name = token.substr(2);
        const TestKey key =
            name == "Return" ? TestKeyNamed(TestNamedKey::Return) : TestDigitRowKey(name[0] - '0');
        if (token[0] == 'U') {
            AfxPushKeyUp(key);
        } else {
            AfxPushKeyDown(key, token[0] == 'R');
        }
    }
}

TEST_F(InputDuringClick, KeysSentAtMachineSpeedAllActAcrossTheWinnerBox) {
    int boxes = 0;
    AfxSetMessageBoxObserver([&boxes](const MessageBoxView& view) {
        ++boxes;
        EXPECT_EQ(view.text, "Player left wins");
    });
    // 180, 0, 180, 0, 141 wins the leg for the left player; the next Return closes the box and the
    // right player, first to throw in the new leg, scores 100.
    PushTrace(kMachineSpeedTrace);
    Pump();
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(State().rightScore, 401) << "typed total left: " << State().typingTotal;
    EXPECT_EQ(State().leftScore, 501);
    EXPECT_EQ(State().typingTotal, 0);
    EXPECT_EQ(State().leftToThrow, 1);
}
