// A private Xvfb server for tests, with real XTest input and screenshots, and the scorer
// started as a child process on it. Everything started here is stopped by the destructors.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/picture.h"

struct _XDisplay;

namespace testsupport {

// The pointer's picture as the X server shows it: ARGB pixels, rows top to bottom.
struct PointerImage {
    int width = 0, height = 0, hotX = 0, hotY = 0;
    std::vector<std::uint32_t> argb;
};

class XvfbServer {
  public:
    // A screen of the given size and depth in bits (24, or 30 for 10 bits a channel); throws
    // std::runtime_error when Xvfb cannot start.
    XvfbServer(int width, int height, int depth = 24);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    const std::string& DisplayName() const { return displayName; }
    // The screen in 8 bits a channel, whatever its depth.
    testsupport::Picture Screenshot();
    void MoveTo(int x, int y);
    // Maps a window of another client over the rectangle, waits until the server shows it, and
    // removes it again: the windows below get an expose for what it covered.
    void CoverForAMoment(int x, int y, int w, int h);
    // The pointer's current picture and hot spot (XFixes).
    PointerImage Pointer();
    void Click(int x, int y);           // moves there, presses and releases the left button
    void PressKey(const char* keysym);  // an X keysym name such as "6", "Return", "KP_5", "e"
    // The key code of the key that shows the keysym on the active layout, 0 when none does.
    unsigned KeyCodeOf(const char* keysym);
    void PressKeyCode(unsigned keycode);  // a press and a release of that physical key
    // Sets the keyboard layout with setxkbmap ("ru", "us,ru"; variant "" for none) and makes the
    // group given active (0 the first); returns once the server reports that group, false when
    // setxkbmap fails or the group does not become active.
    bool SetLayout(const std::string& layout, const std::string& variant, int group);
    // Merges lines such as "Xft.dpi: 192" into the screen's resource database with xrdb, as a
    // desktop does for its X programs; false when xrdb fails. They stay as long as the server
    // runs (it never resets).
    bool MergeResources(const std::string& lines);
    // Ends the server as a logout (SIGTERM) or a crash (SIGKILL) would, after closing this
    // object's own connection; returns once the server has exited. Nothing else may be called
    // afterwards.
    void End(int signal);

  private:
    pid_t pid = -1;
    std::string displayName;
    _XDisplay* display = nullptr;
    int width, height;
};

class ScorerProcess {
  public:
    // command: the executable and its arguments (a wrapper such as valgrind may come first).
    ScorerProcess(const std::vector<std::string>& command, const std::string& displayName);
    ~ScorerProcess();  // kills the process if it is still running
    ScorerProcess(const ScorerProcess&) = delete;
    ScorerProcess& operator=(const ScorerProcess&) = delete;

    // The exit status once the process has ended within the timeout, else std::nullopt.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    bool Running();

  private:
    pid_t pid = -1;
    std::optional<int> status;
};

// A private Xorg server with the dummy video driver, whose RandR outputs (DUMMY0 to DUMMY15) can
// be laid out as real monitors with xrandr; stopped by the destructor.
class XorgDummyServer {
  public:
    // Throws std::runtime_error when Xorg cannot start.
    XorgDummyServer();
    ~XorgDummyServer();
    XorgDummyServer(const XorgDummyServer&) = delete;
    XorgDummyServer& operator=(const XorgDummyServer&) = delete;

    const std::string& DisplayName() const { return displayName; }
    // Runs xrandr with the arguments on the server ("--output DUMMY0 --mode 1920x1080 ..."); modes
    // the dummy driver lacks (3840x2160) are added first. False when xrandr fails.
    bool Xrandr(const std::string& arguments);
    // The colour of one screen pixel, 0xRRGGBB.
    std::uint32_t PixelAt(int x, int y);
    // The part of the screen from 0,0 of that size.
    testsupport::Picture Screenshot(int width, int height);

  private:
    pid_t pid = -1;
    std::string folder, displayName;
    _XDisplay* display = nullptr;
};

// A real window manager (fluxbox, openbox, icewm, xfwm4: its program name) on an X server, with a
// private home folder so that no user's settings reach it and a session bus of its own; it and
// everything it started are stopped by the destructor.
class WindowManagerProcess {
  public:
    // Returns once the window manager has taken the screen (it announces itself on the root
    // window, as the EWMH asks) and frames a new window; throws std::runtime_error when it does not
    // within 20 s.
    WindowManagerProcess(const std::string& program, const std::string& displayName);
    ~WindowManagerProcess();
    WindowManagerProcess(const WindowManagerProcess&) = delete;
    WindowManagerProcess& operator=(const WindowManagerProcess&) = delete;

  private:
    void Stop();

    pid_t pid = -1;  // also its process group
    std::string home;
};

// Polls the condition every 20 ms until it holds or the timeout passes; returns the last result.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

}  // namespace testsupport
