// The application object, its registration and the entry point.
#include "platform/app.h"

#include <cstdio>
#include <cstdlib>

#include "platform/sdl/dispatch.h"
#include "platform/sdl/events.h"
#include "platform/sdl/host_system.h"
#include "platform/sdl/session.h"
#include "platform/window_objects.h"

namespace {

// The one application object, registered by its constructor (its session too, for the engine):
// the root that every call of the face reaches its state through, as the program's code expects
// of AfxGetApp.
constinit CWinApp* registeredApp = nullptr;

// Shuts the session down, then forgets the window objects it leaves.
void ShutdownPlatform(CWinApp& app) {
    app.PlatformSession().Shutdown();
    tolvane::platform::ForgetWindowObjects(app.PlatformWindows());
}

}  // namespace

CWinApp::CWinApp()
    : windows_(std::make_unique<tolvane::platform::WindowObjects>()),
      session_(std::make_unique<tolvane::platform::Session>(tolvane::platform::ObjectCallbacks())) {
    registeredApp = this;
    tolvane::platform::SetActiveSession(session_.get());
}

CWinApp::~CWinApp() {
    ShutdownPlatform(*this);
    if (registeredApp == this) {
        registeredApp = nullptr;
        tolvane::platform::SetActiveSession(nullptr);
    }
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::Run() {
    const std::uint32_t mainWindow =
        m_pMainWnd ? tolvane::platform::WindowAccess::Handle(*m_pMainWnd) : 0;
    tolvane::platform::RunMessageLoop(*session_, mainWindow);
    return 0;
}

CWinApp* AfxGetApp() {
    return registeredApp;
}

namespace tolvane::platform {

WindowObjects& ActiveWindowObjects() {
    if (!registeredApp) {
        std::fputs("tolvane: a platform call was made without an application object\n", stderr);
        std::abort();
    }
    return registeredApp->PlatformWindows();
}

}  // namespace tolvane::platform

BOOL AfxWinInit() {
    CWinApp* app = AfxGetApp();
    return app && app->PlatformSession().Start() ? TRUE : FALSE;
}

int AfxWinMain() {
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    // A failed start is reported by InitInstance, which then cannot make its window.
    AfxWinInit();
    const int result = app->InitInstance() ? app->Run() : 1;
    ShutdownPlatform(*app);
    return result;
}

const char* AfxGetLastError() {
    CWinApp* app = AfxGetApp();
    if (!app)
        return "no application object exists";
    const std::string& error = app->PlatformSession().lastError;
    return error.empty() ? "no error recorded" : error.c_str();
}

void AfxReportStartupFailure(const char* line) {
    tolvane::platform::host_system::ReportStartupFailure(line);
}
