// A running platform for one test on the dummy video driver: an application object, a full-screen
// main window and a bordered child at (100, 50) of 300 × 200 pixels, both recording their messages.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/app.h"
#include "platform/window.h"
#include "tests/platform/recording_window.h"
#include "tests/seam/testing.h"

namespace platform_test {

inline constexpr COLORREF kMainColor = RGB(0, 0, 0);
inline constexpr COLORREF kChildColor = RGB(0, 128, 0);
inline constexpr CRect kChildRect{100, 50, 400, 250};

class PlatformTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Handles everything pending, like one pass of the message loop with nothing left to wait for.
    void Pump() { AfxPumpPendingMessages(); }
    // The screen colour at (x, y), or a value no pixel has when there is none.
    COLORREF Pixel(int x, int y) const { return AfxReadScreenPixel(x, y).value_or(0xFFFFFFFF); }
    // The log since the last call.
    MessageLog TakeLog() { return std::exchange(log, {}); }

    CWinApp app;
    MessageLog log;
    const char* windowClass = nullptr;
    std::unique_ptr<RecordingWnd> mainWnd;
    std::unique_ptr<RecordingWnd> child;
    CRect screen;
};

}  // namespace platform_test
