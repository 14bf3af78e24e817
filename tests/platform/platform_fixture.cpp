// Start-up and tear-down of the test platform.
#include "tests/platform/platform_fixture.h"

namespace platform_test {

// A failed ASSERT leaves SetUp at once; GoogleTest then skips the test body but still runs
// TearDown.
void PlatformTest::SetUp() {
    ASSERT_TRUE(AfxWinInit()) << AfxGetLastError();
    AfxSuspendTimerTicks(true);
    windowClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr, nullptr, nullptr);
    screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    mainWnd = std::make_unique<RecordingWnd>("main", log, kMainColor);
    child = std::make_unique<RecordingWnd>("child", log, kChildColor);
    ASSERT_TRUE(mainWnd->CreateEx(0, windowClass, "Test", WS_POPUP | WS_VISIBLE, 0, 0,
                                  screen.Width(), screen.Height(), nullptr, 0))
        << AfxGetLastError();
    app.m_pMainWnd = mainWnd.get();
    ASSERT_TRUE(child->Create(windowClass, "", WS_CHILD | WS_VISIBLE | WS_BORDER, kChildRect,
                              mainWnd.get(), 1235));
    mainWnd->forwardFocusTo = child.get();
    child->SetFocus();
    // Handles the messages from creation and focus, then discards their entries, so each test
    // starts with an empty log.
    Pump();
    TakeLog();
}

void PlatformTest::TearDown() {
    // mainWnd is null if start-up failed early, and a test may already have closed the window
    // itself.
    if (mainWnd && mainWnd->HasWindow())
        mainWnd->DestroyWindow();
}

}  // namespace platform_test
