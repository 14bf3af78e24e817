// Start-up trace, loaded with LD_PRELOAD into the scorer or the bare SDL program: wraps the SDL
// calls that start-up spends its time in and writes one line per call, "BEGIN_MS
// END_MS NAME", in milliseconds since TOLVANE_TRACE_T0_NS (the fork, set by tolvane_frame_watch),
// to the file TOLVANE_TRACE_FILE or to standard error. The line "0 T loaded" marks the moment the
// dynamic loader was done and the program's own code began. It changes no result of any call.
#include <SDL.h>
#include <dlfcn.h>
#include <time.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

namespace {

std::int64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The trace's output and time origin. A preloaded library has no caller to be handed an object,
// so this one lives at namespace scope, made when the library is loaded and closed at exit.
class TraceLog {
  public:
    TraceLog() {
        const char* t0 = std::getenv("TOLVANE_TRACE_T0_NS");
        origin_ = t0 ? std::strtoll(t0, nullptr, 10) : MonotonicNs();
        const char* path = std::getenv("TOLVANE_TRACE_FILE");
        out_ = path ? std::fopen(path, "w") : nullptr;
        if (!out_)
            out_ = stderr;
        Write(origin_, MonotonicNs(), "loaded");
    }
    ~TraceLog() {
        if (out_ != stderr)
            std::fclose(out_);
    }
    TraceLog(const TraceLog&) = delete;
    TraceLog& operator=(const TraceLog&) = delete;

    void Write(std::int64_t begin, std::int64_t end, const std::string& name) {
        std::fprintf(out_, "%.3f %.3f %s\n", Ms(begin), Ms(end), name.c_str());
        std::fflush(out_);
    }

  private:
    double Ms(std::int64_t ns) const { return static_cast<double>(ns - origin_) / 1e6; }

    std::int64_t origin_ = 0;
    std::FILE* out_ = nullptr;
};

TraceLog traceLog;

template <typename Function>
Function* Next(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

// Calls the real function named name and logs the call under label.
template <typename Function, typename... Args>
auto Traced(const char* name, const std::string& label, Args... args) {
    Function* real = Next<Function>(name);
    const std::int64_t begin = MonotonicNs();
    if constexpr (std::is_void_v<decltype(real(args...))>) {
        real(args...);
        traceLog.Write(begin, MonotonicNs(), label);
    } else {
        auto result = real(args...);
        traceLog.Write(begin, MonotonicNs(), label);
        return result;
    }
}

// "SDL_InitSubSystem(0x20)": the subsystem flags in hexadecimal (0x20 video, 0x10 audio).
// "event 512/1": an event's type and, for a window event, which one it is (SDL_events.h).
std::string EventName(const SDL_Event& event) {
    std::string name = "event " + std::to_string(event.type);
    if (event.type == SDL_WINDOWEVENT)
        name += "/" + std::to_string(event.window.event);
    return name;
}

// Logs the event when the queue gave one; returns got.
int Logged(int got, const SDL_Event* event) {
    if (got && event) {
        const std::int64_t now = MonotonicNs();
        traceLog.Write(now, now, EventName(*event));
    }
    return got;
}

std::string WithFlags(const char* name, Uint32 flags) {
    std::array<char, 8> hex{};
    const auto end = std::to_chars(hex.data(), hex.data() + hex.size(), flags, 16).ptr;
    return std::string(name) + "(0x" + std::string(hex.data(), end) + ")";
}

}  // namespace

extern "C" {

int SDL_Init(Uint32 flags) {
    return Traced<int(Uint32)>("SDL_Init", WithFlags("SDL_Init", flags), flags);
}

int SDL_InitSubSystem(Uint32 flags) {
    return Traced<int(Uint32)>("SDL_InitSubSystem", WithFlags("SDL_InitSubSystem", flags), flags);
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    return Traced<SDL_Window*(const char*, int, int, int, int, Uint32)>(
        "SDL_CreateWindow", "SDL_CreateWindow", title, x, y, w, h, flags);
}

SDL_Surface* SDL_GetWindowSurface(SDL_Window* window) {
    return Traced<SDL_Surface*(SDL_Window*)>("SDL_GetWindowSurface", "SDL_GetWindowSurface",
                                             window);
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    return Traced<int(SDL_Window*)>("SDL_UpdateWindowSurface", "present", window);
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    return Traced<int(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects", "present",
                                                          window, rects, count);
}

void SDL_SetWindowIcon(SDL_Window* window, SDL_Surface* icon) {
    Traced<void(SDL_Window*, SDL_Surface*)>("SDL_SetWindowIcon", "SDL_SetWindowIcon", window, icon);
}

SDL_Surface* SDL_ConvertSurface(SDL_Surface* source, const SDL_PixelFormat* format, Uint32 flags) {
    return Traced<SDL_Surface*(SDL_Surface*, const SDL_PixelFormat*, Uint32)>(
        "SDL_ConvertSurface", "SDL_ConvertSurface", source, format, flags);
}

SDL_Cursor* SDL_CreateColorCursor(SDL_Surface* surface, int hotX, int hotY) {
    return Traced<SDL_Cursor*(SDL_Surface*, int, int)>(
        "SDL_CreateColorCursor", "SDL_CreateColorCursor", surface, hotX, hotY);
}

int SDL_FillRect(SDL_Surface* surface, const SDL_Rect* rect, Uint32 color) {
    return Traced<int(SDL_Surface*, const SDL_Rect*, Uint32)>("SDL_FillRect", "SDL_FillRect",
                                                              surface, rect, color);
}

int SDL_UpperBlit(SDL_Surface* source, const SDL_Rect* sourceRect, SDL_Surface* target,
                  SDL_Rect* targetRect) {
    return Traced<int(SDL_Surface*, const SDL_Rect*, SDL_Surface*, SDL_Rect*)>(
        "SDL_UpperBlit", "SDL_UpperBlit", source, sourceRect, target, targetRect);
}

SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int isCapture,
                                      const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
                                      int allowedChanges) {
    return Traced<SDL_AudioDeviceID(const char*, int, const SDL_AudioSpec*, SDL_AudioSpec*, int)>(
        "SDL_OpenAudioDevice", "SDL_OpenAudioDevice", device, isCapture, desired, obtained,
        allowedChanges);
}

// Events are logged as they are taken from SDL's queue (a moment, not a span).
int SDL_PollEvent(SDL_Event* event) {
    return Logged(Next<int(SDL_Event*)>("SDL_PollEvent")(event), event);
}

int SDL_WaitEvent(SDL_Event* event) {
    return Logged(Next<int(SDL_Event*)>("SDL_WaitEvent")(event), event);
}

}  // extern "C"
