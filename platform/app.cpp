// The application object, its registration and the entry point.
#include "platform/app.h"

#include "platform/sdl/events.h"
#include "platform/sdl/host_system.h"
#include "platform/sdl/session.h"

namespace {

// The one application object, registered by its constructor: the root that every platform call
// reaches its state through, as the program's code expects of AfxGetApp.
constinit CWinApp* registeredApp = nullptr;

}  // namespace

CWinApp::CWinApp() : session_(std::make_unique<tolvane::platform::Session>(*this)) {
    registeredApp = this;
}

CWinApp::~CWinApp() {
    session_->Shutdown();
    if (registeredApp == this)
        registeredApp = nullptr;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::Run() {
    tolvane::platform::RunMessageLoop(*session_);
    return 0;
}

CWinApp* AfxGetApp() {
    return registeredApp;
}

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
    app->PlatformSession().Shutdown();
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
