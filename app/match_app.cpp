// Start-up: the program's resources, the main window's class and window, then the board window.
#include "app/match_app.h"

#include <memory>
#include <string>

#include "app/main_wnd.h"
#include "display/board_placement.h"
#include "platform/dc.h"
#include "resources/ids.h"

CMatchApp::CMatchApp(ResourceLookup programResources) : resources(programResources) {}

BOOL CMatchApp::InitInstance() {
    Enable3dControls();
    AfxEnableControlContainer(nullptr);
    AfxSetResourceLookup(resources);

    // The screen must hold the board at the scale chosen.
    AfxSetLeastScreenSize(tolvane::kBoardWidth, tolvane::kBoardHeight);
    auto mainWnd = std::make_unique<CMainWnd>();
    HICON icon = LoadIcon(kProgramIconId);
    HCURSOR cursor = LoadCursor(kDartCursorId);
    const char* mainClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, cursor, nullptr, icon);
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    if (!mainWnd->CreateEx(0, mainClass, "Tolvane", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                           nullptr, 0)) {
        const std::string line =
            std::string("tolvane: cannot create the main window: ") + AfxGetLastError();
        AfxReportStartupFailure(line.c_str());
        return FALSE;
    }
    CMainWnd* window = mainWnd.release();  // from now on it deletes itself with its window
    m_pMainWnd = window;
    window->ShowWindow(SW_SHOW);
    window->CreateBoardWindow();
    window->UpdateWindow();
    return TRUE;
}
