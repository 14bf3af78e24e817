// Starts the program on the dummy driver for each test and drives it through real SDL events.
#include "tests/integration/scorer_fixture.h"

#include <cstdlib>

#include "tests/support/env_guard.h"

// SetUp starts the program inside the test process and stores the screen position of the board's
// client area. The input helpers add that origin to board coordinates, queue their events and then
// call Pump. Timer ticks are suspended, so a test queues them itself through Tick. Clicks and
// Beeps count what the sound observer has recorded, while Board and Panel read the screen.
void ScorerFixture::SetUp() {
    // Never a real display; sound through SDL's dummy device unless the run asks for another.
    testsupport::SetEnvironmentValue("SDL_VIDEODRIVER", "dummy");
    if (!std::getenv("SDL_AUDIODRIVER"))
        testsupport::SetEnvironmentValue("SDL_AUDIODRIVER", "dummy");
    ASSERT_TRUE(AfxWinInit()) << AfxGetLastError();
    AfxSuspendTimerTicks(true);
    // Set before InitInstance, so that sounds requested during start-up are recorded too.
    AfxSetSoundObserver([this](const SoundCall& call) { sounds.push_back(call); });
    ASSERT_TRUE(app.InitInstance());
    mainWnd = static_cast<CMainWnd*>(app.m_pMainWnd);
    board = &mainWnd->board;
    CRect rect;
    board->GetWindowRect(&rect);
    clientX = rect.left + 1;  // inside the one-pixel border
    clientY = rect.top + 1;
    Pump();
}

void ScorerFixture::TearDown() {
    // The sound observer holds a pointer to this fixture, so it must be removed before the fixture
    // is destroyed.
    AfxSetSoundObserver({});
    AfxSetMessageBoxObserver({});
    AfxSuspendTimerTicks(false);
}

testsupport::Picture ScorerFixture::Board() const {
    testsupport::Picture picture{638, 478, {}};
    picture.pixels.reserve(638 * 478);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // A pixel that cannot be read counts as black.
            const COLORREF c = AfxReadScreenPixel(clientX + x, clientY + y).value_or(0);
            // COLORREF keeps red in the low byte, Picture in the high one: pure red 0x0000FF
            // becomes 0xFF0000.
            picture.pixels.push_back((static_cast<std::uint32_t>(GetRValue(c)) << 16) |
                                     (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
                                     GetBValue(c));
        }
    }
    return picture;
}

testsupport::PanelReading ScorerFixture::Panel() {
    // Board's picture already starts at the client area, hence the origin 0, 0.
    return testsupport::ReadPanel(pictures, Board(), 0, 0);
}

void ScorerFixture::Click(int x, int y) {
    AfxPushMouseMove(clientX + x, clientY + y);
    AfxPushLeftButtonDown(clientX + x, clientY + y);
    AfxPushLeftButtonUp(clientX + x, clientY + y);
    Pump();
}

void ScorerFixture::MoveTo(int x, int y) {
    AfxPushMouseMove(clientX + x, clientY + y);
    Pump();
}

void ScorerFixture::ButtonUp(int x, int y) {
    AfxPushLeftButtonUp(clientX + x, clientY + y);
    Pump();
}

void ScorerFixture::Key(TestKey key) {
    AfxPushKeyDown(key);
    Pump();
}

void ScorerFixture::Digits(const std::string& digits) {
    // Takes only '0' to '9', and queues the whole string before the single Pump.
    for (char d : digits)
        AfxPushKeyDown(TestDigitRowKey(d - '0'));
    Pump();
}

void ScorerFixture::TypeTotal(const std::string& digits) {
    Digits(digits);
    Key(TestKeyNamed(TestNamedKey::Return));
}

void ScorerFixture::Tick() {
    ASSERT_TRUE(AfxQueueTimerTick(board, 1));
    Pump();
}

int ScorerFixture::Clicks() const {
    int n = 0;
    for (const SoundCall& c : sounds)
        n += c.kind == SoundCall::Kind::PlaySound;
    return n;
}

int ScorerFixture::Beeps() const {
    int n = 0;
    // Beeps with other flags are left out of the count.
    for (const SoundCall& c : sounds)
        n += c.kind == SoundCall::Kind::Beep && c.flags == 0;
    return n;
}
