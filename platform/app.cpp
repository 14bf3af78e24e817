// The application object, its registration and the entry point.
#include "platform/app.h"

#include <cstdio>
#include <cstdlib>

#include "platform/engine.h"
#include "platform/window_objects.h"

namespace {

// The one application object, registered by its constructor: the root that every call of the face
// reaches its state through, as the program's code expects of AfxGetApp.
constinit CWinApp* registeredApp = nullptr;

// Shuts the engine down; then the objects whose windows it dropped without destroying them lose
// their handles, and the contexts still handed out go.
void ShutdownPlatform(CWinApp& app) {
    app.PlatformEngine().Shutdown();
    tolvane::platform::WindowObjects& objects = app.PlatformWindows();
    for (const auto& [window, wnd] : objects.byHandle)
        tolvane::platform::WindowAccess::SetHandle(*wnd, 0);
    objects = {};
}

}  // namespace

CWinApp::CWinApp()
    : windows_(std::make_unique<tolvane::platform::WindowObjects>()),
      engine_(tolvane::platform::MakeEngine(tolvane::platform::ObjectCallbacks())) {
    registeredApp = this;
}

CWinApp::~CWinApp() {
    ShutdownPlatform(*this);
    if (registeredApp == this)
        registeredApp = nullptr;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::Run() {
    const std::uint32_t mainWindow =
        m_pMainWnd ? tolvane::platform::WindowAccess::Handle(*m_pMainWnd) : 0;
    engine_->RunMessageLoop(mainWindow);
    return 0;
}

CWinApp* AfxGetApp() {
    return registeredApp;
}

namespace tolvane::platform {

CWinApp& RegisteredApp() {
    if (!registeredApp) {
        std::fputs("tolvane: a platform call was made without an application object\n", stderr);
        std::abort();
    }
    return *registeredApp;
}

}  // namespace tolvane::platform

BOOL AfxWinInit() {
    CWinApp* app = AfxGetApp();
    return app && app->PlatformEngine().Start() ? TRUE : FALSE;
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
    const std::string& error = app->PlatformEngine().LastError();
    return error.empty() ? "no error recorded" : error.c_str();
}

void AfxReportStartupFailure(const char* line) {
    tolvane::platform::ReportStartupFailure(line);
}

void AfxSetLeastScreenSize(int cx, int cy) {
    tolvane::platform::ActiveEngine().SetLeastScreen(cx, cy);
}
