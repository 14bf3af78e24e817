// The whole program in-process on SDL's dummy video driver: the real application object, windows,
// message loop and handlers, with input pushed as SDL events and the window surface read back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_wnd.h"
#include "app/match_app.h"
#include "platform/resources.h"
#include "resources/resource_table.h"
#include "tests/seam/testing.h"
#include "tests/support/match_text.h"
#include "tests/support/panel_reader.h"

class ScorerFixture : public ::testing::Test {
  public:
    // resources: what the program finds its pictures, sound, cursor and icon in.
    explicit ScorerFixture(ResourceLookup resources = FindProgramResource) : app(resources) {}

    // Input, public so that tables of cases can hold it as functions of the fixture.
    void Pump() { AfxPumpPendingMessages(); }
    void Click(int x, int y);     // board client coordinates
    void MoveTo(int x, int y);    // board client coordinates
    void ButtonUp(int x, int y);  // a release of the left button alone, board client coordinates
    void Key(TestKey key);
    void Digits(const std::string& digits);     // main-keyboard digits
    void TypeTotal(const std::string& digits);  // digits, then Return
    void Tick();                                // one blink timer tick
    const tolvane::MatchState& State() const { return board->match.State(); }

  protected:
    void SetUp() override;
    void TearDown() override;

    // The board window's client area as a picture (origin at the client's top-left corner).
    testsupport::Picture Board() const;
    testsupport::PanelReading Panel();

    // Counts of the sound calls observed since SetUp.
    int Clicks() const;
    int Beeps() const;

    CMatchApp app;
    CMainWnd* mainWnd = nullptr;
    CBoardWnd* board = nullptr;
    int clientX = 0, clientY = 0;  // the client area's origin on the screen
    std::vector<SoundCall> sounds;
    testsupport::ProgramPictures pictures;
};
