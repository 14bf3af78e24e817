// Windows. Supports: SDL's own choice of video driver (its Windows driver always shows a window),
// start-up failures in a message box (a GUI program has no standard error to write to), the
// installer's running-copy mutex, the primary monitor's DPI as the desktop's scale, keys by the
// virtual key of their window message (SDL's physical keys do not cover every layout: Wine gives
// the digit row of a French layout scan codes that SDL does not know, and SDL then makes no
// key-down at all). Leaves out: a display connection that can be lost, termination signals (a GUI
// program's end of session comes as window messages, which SDL turns into a close request). Reaches
// into SDL (checked against SDL 2.26.5, the cross builds' source): the virtual key rides in the
// keysym's spare field, which SDL leaves unset, between its message hook and its event watch.
#include <SDL.h>

#include <cstdio>
#include <utility>

#include "platform/sdl/host_system.h"

// Windows' own function, declared here as the platform layer's types stand in for its headers.
extern "C" __declspec(dllimport) void* __stdcall CreateMutexW(void* attributes, int initialOwner,
                                                              const wchar_t* name);

namespace tolvane::platform {

namespace host_system {
namespace {

// The WM_KEYDOWN or WM_SYSKEYDOWN whose key-down SDL's window procedure is about to make. SDL
// calls the message hook before it dispatches each message, and the key-down is pushed, through
// the event watch, while the message is dispatched; both run on this thread.
struct KeyMessage {
    UINT vk = 0;
    bool repeat = false;  // the key was down before the message (bit 30 of its lParam)
};
KeyMessage waiting;
constexpr unsigned int kSysKeyDown = 0x0104;  // WM_SYSKEYDOWN: a key pressed with Alt
bool pushingOwn = false;

// The key message before this one made no key-down (SDL did not know its scan code): one is
// made here, with no physical key or symbol (both 0), right behind the events of that message.
void PushKeyDownSdlDropped() {
    const KeyMessage dropped = std::exchange(waiting, {});
    if (dropped.vk == 0)
        return;
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    SDL_Window* focus = SDL_GetKeyboardFocus();
    event.key.windowID = focus ? SDL_GetWindowID(focus) : 0;
    event.key.state = SDL_PRESSED;
    event.key.repeat = dropped.repeat ? 1 : 0;
    event.key.keysym.mod = static_cast<Uint16>(SDL_GetModState());
    event.key.keysym.unused = dropped.vk;
    pushingOwn = true;
    SDL_PushEvent(&event);
    pushingOwn = false;
}

void SDLCALL OnMessage(void*, void*, unsigned int message, Uint64 wParam, Sint64 lParam) {
    PushKeyDownSdlDropped();
    if (message == WM_KEYDOWN || message == kSysKeyDown)
        waiting = {static_cast<UINT>(wParam), (lParam & (Sint64{1} << 30)) != 0};
}

// Every key-down carries a virtual key in its keysym's spare field: its message's, or 0 for one
// that no key message made (a test's). SDL leaves that field unset.
int SDLCALL OnEvent(void*, SDL_Event* event) {
    if (event->type == SDL_KEYDOWN && !pushingOwn)
        event->key.keysym.unused = std::exchange(waiting, {}).vk;
    return 0;
}

}  // namespace

bool PrepareVideoStart(std::string*) {
    return true;
}

void WindowClosing(SDL_Window*) {}

void AfterAudioStart() {}

void WatchKeyMessages() {
    waiting = {};
    SDL_SetWindowsMessageHook(&OnMessage, nullptr);
    SDL_AddEventWatch(&OnEvent, nullptr);
}

void StopWatchingKeyMessages() {
    SDL_SetWindowsMessageHook(nullptr, nullptr);
    SDL_DelEventWatch(&OnEvent, nullptr);
}

UINT SystemVirtualKey(const SDL_Keysym& keysym) {
    return keysym.unused;
}

// The DPI of the primary monitor, where the program's full-screen window opens, over 96. SDL lists
// the primary monitor (the one MonitorFromPoint gives for 0,0, where Windows puts the primary's
// origin) as its display 0 and asks GetDpiForMonitor for it. The executable's manifest declares it
// DPI aware, so Windows reports the monitor's own DPI and real pixels instead of stretching a
// 96-dpi picture itself.
double DesktopScale() {
    float diagonal = 0.0F, horizontal = 0.0F, vertical = 0.0F;
    if (SDL_GetDisplayDPI(0, &diagonal, &horizontal, &vertical) != 0 || !(horizontal > 0.0F))
        return 1.0;
    return static_cast<double>(horizontal) / 96.0;
}

// Where SDL reports a monitor plugged in or out, the primary's rectangle is taken again from it.
bool ScreenChanged(const SDL_Event& event, SDL_Window*, SDL_Rect* primary) {
    return event.type == SDL_DISPLAYEVENT && SDL_GetDisplayBounds(0, primary) == 0;
}

}  // namespace host_system

// The installer and the uninstaller look for this mutex by name (RUNNING_MUTEX in
// packaging/windows/NSIS.template.in) and ask for the scorer to be closed while it exists. Its
// handle is never closed: Windows releases it when the process ends, however it ends. Should it
// not be made, the scorer runs all the same; only that check cannot see it.
void MarkProgramRunning() {
    CreateMutexW(nullptr, 0, L"TolvaneScorerRunning");
}

void ReportStartupFailure(const char* line) {
    // Also on standard error, for whoever started the program from a console or a test.
    std::fprintf(stderr, "%s\n", line);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tolvane", line, nullptr);
}

}  // namespace tolvane::platform
