// The real executable in a private Xvfb server with SDL's dummy audio driver, which plays in real
// time, unless a test names another audio setup: started for each test, its panel read back from
// screenshots, its end checked, and a connection of the test's own to the server.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/faults/child_process.h"
#include "tests/support/panel_reader.h"
#include "tests/support/x_session.h"

struct _XDisplay;

class XvfbScorer : public ::testing::Test {
  public:
    // The digits of a panel reading without their colours: "_ R4 Y4 Y1" gives "441".
    static std::string Value(const std::string& cells);

  protected:
    static constexpr int kScreenW = 1024, kScreenH = 768;
    static constexpr int kClientX = 193, kClientY = 145;  // the board's client area

    void SetUp() override;
    void TearDown() override;
    // Starts the scorer (again, once the last one has ended) and waits until its board shows.
    void StartScorer();

    testsupport::PanelReading Panel();
    // Waits until the panel satisfies the condition; *last is the last reading.
    bool WaitForPanel(const std::function<bool(const testsupport::PanelReading&)>& condition,
                      std::chrono::milliseconds timeout, testsupport::PanelReading* last);
    // Waits until the left score shows the value; the failure names the last reading.
    void ExpectLeftScore(const std::string& value);
    // Status 0 and nothing on either output stream.
    void ExpectCleanExit(const std::string& how);

    testsupport::XvfbServer x{kScreenW, kScreenH};
    // How the scorer finds its audio device; a fixture may set another before SetUp.
    std::vector<EnvChange> audio{{"SDL_AUDIODRIVER", "dummy"}};
    testsupport::ProgramPictures pictures;
    std::unique_ptr<ChildProcess> scorer;
    _XDisplay* display = nullptr;
};
