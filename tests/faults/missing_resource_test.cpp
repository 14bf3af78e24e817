// The program handed a resource lookup that lacks the big yellow 5 (picture 159) and the click
// sound (136): the glyph stays empty and draws nothing, the click is silent, nothing crashes, and
// everything else draws and works as with all its resources.
#include "tests/integration/scorer_fixture.h"

#include "resources/ids.h"

namespace tolvane {
namespace {

constexpr std::int32_t kBigYellowFiveId = kBigYellowDigit0Id + 5;

std::span<const std::uint8_t> WithoutYellowFiveAndClick(std::string_view type, std::int32_t id) {
    if ((type == kBitmapResourceType && id == kBigYellowFiveId) ||
        (type == kWaveResourceType && id == kClickSoundId)) {
        return {};
    }
    return FindProgramResource(type, id);
}

class MissingResource : public ScorerFixture {
  protected:
    MissingResource() : ScorerFixture(WithoutYellowFiveAndClick) {}

    void SetUp() override {
        ScorerFixture::SetUp();
        // The program finds neither, while the test's own copy of the pictures has the yellow 5,
        // so a cell that showed one would read as one.
        ASSERT_EQ(FindResource(nullptr, "#159", "BITMAP"), nullptr);
        ASSERT_EQ(FindResource(nullptr, "#136", "WAVE"), nullptr);
        ASSERT_FALSE(pictures.Get(kBigYellowFiveId).pixels.empty());
    }

    // Ticks until the blink phase is the one wanted.
    void Phase(int phase) {
        if (board->blinkPhase != phase)
            Tick();
    }
};

TEST_F(MissingResource, TheGlyphStaysEmptyAndTheRestDraws) {
    Phase(0);
    testsupport::PanelReading r = Panel();
    // Where a yellow 5 belongs the cell keeps what was there: the plain background of the board
    // picture after a paint, the red 5 of the last blink phase on the left.
    EXPECT_EQ(r.rightScore, "_ Y0 Y1");
    EXPECT_EQ(r.leftScore, "R5 Y0 Y1");
    EXPECT_EQ(r.leftTotal, "_ _ y0");
    EXPECT_EQ(r.rightTotal, "_ _ y0");

    Click(320, 130);  // triple 20
    Phase(0);
    r = Panel();
    EXPECT_EQ(r.leftScore, "Y4 Y4 Y1");
    EXPECT_EQ(r.slots[1], "y3 yx y2 y0");
    EXPECT_EQ(r.leftTotal, "_ y6 y0");
    EXPECT_EQ(r.rightScore, "_ Y0 Y1");
    Phase(1);
    EXPECT_EQ(Panel().leftScore, "R4 R4 R1") << "the red digits are all there";
}

TEST_F(MissingResource, CommandsWorkWithoutTheClickSound) {
    Click(320, 130);
    Digits("60");
    Key(TestKeyNamed(TestNamedKey::Return));
    EXPECT_EQ(State().leftScore, 441);
    EXPECT_EQ(State().leftToThrow, 0);
    Key(TestLetterKey('o'));
    EXPECT_EQ(State().typingTotal, 1) << "Oops brought the typed 60 back";
    Key(TestLetterKey('o'));
    Key(TestLetterKey('o'));
    Key(TestLetterKey('o'));
    EXPECT_EQ(State().leftScore, 501);
    EXPECT_EQ(State().typingTotal, 0);
    EXPECT_EQ(board->match.HistorySize(), 0u);
    Key(TestLetterKey('o'));
    EXPECT_EQ(Clicks(), 0) << "without the sound resource no sound is even attempted";
    EXPECT_EQ(Beeps(), 1) << "the beep is the platform's own tone, not a resource";
    Phase(0);
    AfxPushExpose();
    Pump();
    EXPECT_EQ(Panel().leftScore, "_ Y0 Y1") << "a paint draws the rest again";
}

}  // namespace
}  // namespace tolvane
