// Leaving the program: the Exit area, the E key and the window manager's close request all take
// the same path; both windows go at once and the message loop then ends.
#include "tests/integration/scorer_fixture.h"

namespace tolvane {
namespace {

struct ExitCase {
    const char* name;
    void (*request)(ScorerFixture& scorer, int clientX, int clientY);
};

void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.name;
}

const ExitCase kExitCases[] = {
    {"key E", [](ScorerFixture&, int, int) { AfxPushKeyDown(TestLetterKey('e')); }},
    {"Exit area", [](ScorerFixture&, int x, int y) { AfxPushLeftButtonDown(x + 600, y + 460); }},
    {"window manager close", [](ScorerFixture&, int, int) { AfxPushWindowClose(); }},
};

class Exit : public ScorerFixture, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(Exit, DestroysBothWindowsAndEndsTheLoop) {
    Click(320, 200);  // something in the history, freed on the way out
    GetParam().request(*this, clientX, clientY);
    Pump();
    EXPECT_EQ(app.m_pMainWnd, nullptr) << GetParam().name;
    EXPECT_EQ(app.Run(), 0) << "the loop ends at once without a main window";
}

INSTANTIATE_TEST_SUITE_P(Requests, Exit, ::testing::ValuesIn(kExitCases), [](const auto& param) {
    std::string name = param.param.name;
    for (char& c : name) {
        if (c == ' ')
            c = '_';
    }
    return name;
});

}  // namespace
}  // namespace tolvane
