// The keyboard focus lost and regained: while another window has it, keys do not reach the board;
// when the window manager gives the program the focus back, the main window passes it on to the
// board and keys reach the board's handler again.
#include <SDL.h>

#include "tests/integration/scorer_fixture.h"

namespace {

// Another window of the program, beside the board, that takes the keys while it has the focus.
class OtherWindow : public CWnd {
  public:
    std::vector<UINT> keys;

  protected:
    MessageTable GetMessageMap() const override;

  private:
    void OnKeyDown(UINT key, UINT, UINT) { keys.push_back(key); }
    static const MessageEntry table[];
};

const MessageEntry OtherWindow::table[] = {
    OnMessage<WM_KEYDOWN, &OtherWindow::OnKeyDown>(),
};

MessageTable OtherWindow::GetMessageMap() const {
    return table;
}

// A window event from the window manager for the program's one SDL window.
void PushWindowEvent(SDL_WindowEventID id) {
    // SDL numbers windows from 1 for each start of its video subsystem; the program has one.
    for (Uint32 windowId = 1; windowId < 64; ++windowId) {
        if (SDL_GetWindowFromID(windowId)) {
            SDL_Event event{};
            event.type = SDL_WINDOWEVENT;
            event.window.windowID = windowId;
            event.window.event = static_cast<Uint8>(id);
            SDL_PushEvent(&event);
            return;
        }
    }
    ADD_FAILURE() << "the program has no SDL window";
}

class Focus : public ScorerFixture {
  protected:
    // Typed while the board should not have the focus: must not reach it.
    void TypeWithoutEffect(const char* when) {
        const tolvane::MatchState before = State();
        Digits("7");
        Key(TestKeyNamed(TestNamedKey::Backspace));
        EXPECT_EQ(State(), before) << when;
    }
    void ExpectKeysReachTheBoard(const char* when) {
        ASSERT_EQ(AfxGetFocus(), board) << when;
        Digits("47");
        EXPECT_EQ(State().leftTurnTotal, 47) << when;
        EXPECT_EQ(State().typingTotal, 1) << when;
    }
};

TEST_F(Focus, ToAnotherWindowOfTheProgramAndBack) {
    OtherWindow other;
    ASSERT_TRUE(other.Create(AfxRegisterWndClass(0, nullptr, nullptr, nullptr), "",
                             WS_CHILD | WS_VISIBLE, CRect{0, 0, 100, 100}, mainWnd, 7));
    other.SetFocus();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    TypeWithoutEffect("while the other window has the focus");
    EXPECT_EQ(other.keys, (std::vector<UINT>{'7', VK_BACK})) << "the keys went to the other window";
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Pump();
    ExpectKeysReachTheBoard("after the program got the focus back");
}

TEST_F(Focus, LostToAnotherProgramAndRegained) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Pump();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Pump();
    ExpectKeysReachTheBoard("after the focus came back");
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Pump();
    Key(TestKeyNamed(TestNamedKey::Return));
    EXPECT_EQ(State().leftScore, 501 - 47) << "the typed total survives the focus changes";
}

}  // namespace
