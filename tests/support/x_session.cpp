// Starts Xvfb on a display number it picks itself, drives it through XTest and reads it back.
#include "tests/support/x_session.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "tests/support/child_stop.h"

namespace testsupport {
namespace {

// Runs a private X server and a program on it as child processes, and lets a test act on them as a
// user would. XvfbServer learns its display number from the server, opens one connection and uses
// that for input, screenshots and keyboard state. ScorerProcess starts a command with DISPLAY set
// to that number and collects its exit status once. WaitUntil is the polling loop behind the waits
// for a state of the server or the exit of the process.
constexpr std::chrono::milliseconds kStopGrace{2000};

// Starts an X server (the program and its arguments) that picks its own display number and writes
// it to a pipe (-displayfd); returns its pid with the number in *number, empty when it did not
// start. quiet: its standard error goes to /dev/null.
pid_t StartXServer(const std::vector<std::string>& command, bool quiet, std::string* number) {
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::vector<std::string> arguments = command;
        arguments.insert(arguments.begin() + 1, {"-displayfd", std::to_string(fds[1])});
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (quiet)
            dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    char c;
    while (pid > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        *number += c;
    close(fds[0]);
    return pid;
}

}  // namespace

XvfbServer::XvfbServer(int w, int h, int depth) : width(w), height(h) {
    const std::string screen =
        std::to_string(w) + "x" + std::to_string(h) + "x" + std::to_string(depth);
    std::string number;
    pid = StartXServer({"Xvfb", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"}, false,
                       &number);
    if (pid < 0 || number.empty()) {
        StopChild(pid, kStopGrace);
        throw std::runtime_error("Xvfb did not start (is the xvfb package installed?)");
    }
    displayName = ":" + number;
    display = XOpenDisplay(displayName.c_str());
    if (!display) {
        StopChild(pid, kStopGrace);
        throw std::runtime_error("cannot connect to Xvfb at " + displayName);
    }
}

XvfbServer::~XvfbServer() {
    // The connection is closed while the server still runs, because Xlib by default ends the whole
    // process when it finds its connection broken.
    if (display)
        XCloseDisplay(display);
    StopChild(pid, kStopGrace);
}

namespace {

// Where one channel sits in an X pixel and how wide it is, read from its mask.
struct ChannelLayout {
    // Counts the zero bits below the mask, then the ones in it: 0xFF00 gives shift 8 and bits 8,
    // and 0x3FF00000 gives shift 20 and bits 10. The test for a zero mask keeps the first loop
    // from running forever.
    explicit ChannelLayout(unsigned long channelMask) : mask(channelMask) {
        while (mask && !((mask >> shift) & 1))
            ++shift;
        while ((mask >> (shift + bits)) & 1)
            ++bits;
    }
    // The channel of the pixel, scaled to 8 bits.
    std::uint32_t Of(unsigned long pixel) const {
        const auto value = static_cast<std::uint32_t>((pixel & mask) >> shift);
        // A 10-bit 1023 becomes 1023 >> 2 = 255; a 5-bit 31 becomes 31 << 3 = 248.
        return bits >= 8 ? value >> (bits - 8) : value << (8 - bits);
    }

    unsigned long mask;
    int shift = 0;
    int bits = 0;
};

// The root window's pixels from 0,0 in 8 bits a channel, whatever the screen's depth.
testsupport::Picture RootPicture(Display* display, int width, int height) {
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
    const ChannelLayout red(image->red_mask), green(image->green_mask), blue(image->blue_mask);
    testsupport::Picture picture{width, height, {}};
    picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            picture.pixels[static_cast<std::size_t>(y * width + x)] =
                red.Of(pixel) << 16 | green.Of(pixel) << 8 | blue.Of(pixel);
        }
    }
    XDestroyImage(image);
    return picture;
}

}  // namespace

testsupport::Picture XvfbServer::Screenshot() {
    return RootPicture(display, width, height);
}

void XvfbServer::MoveTo(int x, int y) {
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    // XSync returns only after the server has handled the request, so a following screenshot or
    // click comes after the move.
    XSync(display, False);
}

void XvfbServer::Click(int x, int y) {
    // The button event carries no position and acts wherever the pointer is.
    MoveTo(x, y);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

void XvfbServer::PressKey(const char* keysym) {
    const unsigned code = KeyCodeOf(keysym);
    // Zero stands for both an unknown keysym name and one that no key produces.
    if (code == 0)
        throw std::runtime_error(std::string("no key code for ") + keysym);
    PressKeyCode(code);
}

unsigned XvfbServer::KeyCodeOf(const char* keysym) {
    return XKeysymToKeycode(display, XStringToKeysym(keysym));
}

void XvfbServer::PressKeyCode(unsigned keycode) {
    XTestFakeKeyEvent(display, keycode, True, CurrentTime);
    XTestFakeKeyEvent(display, keycode, False, CurrentTime);
    XSync(display, False);
}

bool XvfbServer::SetLayout(const std::string& layout, const std::string& variant, int group) {
    std::string command = "setxkbmap -display " + displayName + " -layout " + layout;
    if (!variant.empty())
        command += " -variant " + variant;
    if (std::system(command.c_str()) != 0)
        return false;
    if (!XkbLockGroup(display, XkbUseCoreKbd, static_cast<unsigned>(group)))
        return false;
    // XkbLockGroup only sends a request. The state is then polled, since success here means that
    // the server reports the group.
    XSync(display, False);
    return WaitUntil(
        [&] {
            XkbStateRec state;
            return XkbGetState(display, XkbUseCoreKbd, &state) == Success && state.group == group;
        },
        std::chrono::seconds(5));
}

void XvfbServer::CoverForAMoment(int x, int y, int w, int h) {
    XSetWindowAttributes attributes{};
    // Keeps a window manager from moving or framing the window, so it covers exactly the rectangle
    // asked for.
    attributes.override_redirect = True;
    attributes.background_pixel = WhitePixel(display, DefaultScreen(display));
    const Window cover =
        XCreateWindow(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(w),
                      static_cast<unsigned>(h), 0, CopyFromParent, InputOutput, CopyFromParent,
                      CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display, cover);
    XSync(display, False);
    // The centre pixel stands for the whole window: x = 100 and w = 40 check column 120. The
    // result is not used, so after five seconds the window is removed anyway.
    WaitUntil([&] { return Screenshot().At(x + w / 2, y + h / 2) == 0xFFFFFF; },
              std::chrono::seconds(5));
    XDestroyWindow(display, cover);
    XSync(display, False);
}

PointerImage XvfbServer::Pointer() {
    PointerImage image;
    XFixesCursorImage* cursor = XFixesGetCursorImage(display);
    if (!cursor)
        return image;
    image = {cursor->width, cursor->height, cursor->xhot, cursor->yhot, {}};
    // Xlib hands the pixels over as longs, one 32-bit pixel in each.
    for (int i = 0; i < cursor->width * cursor->height; ++i)
        image.argb.push_back(static_cast<std::uint32_t>(cursor->pixels[i]));
    XFree(cursor);
    return image;
}

bool XvfbServer::MergeResources(const std::string& lines) {
    // -nocpp: the lines are resources as they are, with no C preprocessor to run them through.
    const std::string command = "xrdb -display " + displayName + " -nocpp -merge";
    FILE* xrdb = popen(command.c_str(), "w");
    if (!xrdb)
        return false;
    const bool written = std::fputs((lines + "\n").c_str(), xrdb) >= 0;
    // pclose comes first so that it also runs after a failed write; it closes the input, which
    // lets xrdb finish, and waits for its status.
    return pclose(xrdb) == 0 && written;
}

void XvfbServer::End(int signal) {
    if (display)
        XCloseDisplay(display);
    // Cleared so that the destructor does not close the connection again.
    display = nullptr;
    kill(pid, signal);
    // Collects the exited server, after which its process id may be given to another process; pid
    // is therefore reset.
    waitpid(pid, nullptr, 0);
    pid = -1;
}

ScorerProcess::ScorerProcess(const std::vector<std::string>& command,
                             const std::string& displayName) {
    // The pointers refer to the strings of command, which live until execvp has copied them. The
    // null at the end marks the end of the list.
    std::vector<char*> argv;
    for (const std::string& arg : command)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid = fork();
    if (pid == 0) {
        // Only the child's environment changes, so several programs can be started on different
        // servers.
        setenv("DISPLAY", displayName.c_str(), 1);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    if (pid < 0)
        throw std::runtime_error("fork failed");
}

ScorerProcess::~ScorerProcess() {
    // A known status means that the process has been collected and its id may belong to another
    // one, so it must not be signalled.
    if (!status)
        StopChild(pid, kStopGrace);
}

bool ScorerProcess::Running() {
    if (status)
        return false;
    int raw = 0;
    if (waitpid(pid, &raw, WNOHANG) != pid)
        return true;
    // The status is kept because a process can be collected only once. A signal is reported in the
    // shell's way: SIGKILL, 9, gives 137.
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return false;
}

std::optional<int> ScorerProcess::WaitForExit(std::chrono::milliseconds timeout) {
    // The result can be ignored, since Running fills in status when it sees the exit.
    WaitUntil([this] { return !Running(); }, timeout);
    return status;
}

namespace {

// Room for two 4K monitors side by side; the dummy driver needs video memory for the whole screen.
constexpr char kDummyConfig[] = R"(Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0 - 1000.0
  VertRefresh 5.0 - 200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 7680 2160
  EndSubSection
EndSection
)";

}  // namespace

XorgDummyServer::XorgDummyServer() {
    char made[] = "/tmp/tolvane-xorg-XXXXXX";
    if (!mkdtemp(made))
        throw std::runtime_error("mkdtemp failed");
    folder = made;
    const std::string config = folder + "/xorg.conf";
    if (FILE* file = std::fopen(config.c_str(), "w")) {
        std::fputs(kDummyConfig, file);
        std::fclose(file);
    }
    std::filesystem::create_directory(folder + "/conf.d");
    std::string number;
    // The server itself, not Debian's wrapper, which lets only console users start it.
    pid = StartXServer({"/usr/lib/xorg/Xorg", "-config", config, "-configdir", folder + "/conf.d",
                        "-logfile", folder + "/xorg.log", "-noreset", "-nolisten", "tcp"},
                       true, &number);
    if (pid > 0 && !number.empty()) {
        displayName = ":" + number;
        display = XOpenDisplay(displayName.c_str());
    }
    if (!display) {
        StopChild(pid, kStopGrace);
        throw std::runtime_error(
            "Xorg with the dummy driver did not start (is "
            "xserver-xorg-video-dummy installed? log in " +
            folder + ")");
    }
}

XorgDummyServer::~XorgDummyServer() {
    if (display)
        XCloseDisplay(display);
    StopChild(pid, kStopGrace);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

bool XorgDummyServer::Xrandr(const std::string& arguments) {
    const std::string xrandr = "xrandr -display " + displayName;
    // A 4K mode at 60 Hz (CVT, reduced blanking) for both outputs; adding it again fails
    // harmlessly. The status is the last command's.
    std::string command = xrandr +
                          " --newmode 3840x2160 533.25 3840 3888 3920 4000 2160 2163 2168 2222 "
                          "+hsync -vsync 2>/dev/null; ";
    for (const char* output : {"DUMMY0", "DUMMY1"}) {
        for (const char* mode : {"3840x2160", "1920x1080"})
            command += xrandr + " --addmode " + output + " " + mode + " 2>/dev/null; ";
    }
    // A query last: it has the server probe its outputs again, and until then programs that ask
    // for the current configuration only (SDL does) may see an output just switched on as
    // disconnected.
    return std::system(
               (command + xrandr + " " + arguments + " && " + xrandr + " >/dev/null").c_str()) == 0;
}

std::uint32_t XorgDummyServer::PixelAt(int x, int y) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0xFFFFFFFF;
    const ChannelLayout red(image->red_mask), green(image->green_mask), blue(image->blue_mask);
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return red.Of(pixel) << 16 | green.Of(pixel) << 8 | blue.Of(pixel);
}

testsupport::Picture XorgDummyServer::Screenshot(int width, int height) {
    return RootPicture(display, width, height);
}

namespace {

// The EWMH's sign that a window manager runs: the root's _NET_SUPPORTING_WM_CHECK names a window.
bool WindowManagerAnnounced(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found =
        XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) == Success &&
        count == 1;
    if (data)
        XFree(data);
    return found;
}

// Whether the window manager frames a new window within 20 s. It announces itself before its
// start-up is over, and openbox, say, may then drop a window's map request for good; a window
// mapped before this holds could stay unmapped. The probe's map is asked for again until then.
bool ManagesNewWindows(Display* display) {
    const Window root = DefaultRootWindow(display);
    const Window probe = XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
    const bool framed = WaitUntil(
        [&] {
            XMapWindow(display, probe);
            XSync(display, False);
            Window up = 0, top = 0;
            Window* children = nullptr;
            unsigned count = 0;
            XQueryTree(display, probe, &top, &up, &children, &count);
            if (children)
                XFree(children);
            XWindowAttributes attributes{};
            return up != root && XGetWindowAttributes(display, probe, &attributes) &&
                   attributes.map_state == IsViewable;
        },
        std::chrono::seconds(20));
    XDestroyWindow(display, probe);
    XSync(display, False);
    return framed;
}

}  // namespace

WindowManagerProcess::WindowManagerProcess(const std::string& program,
                                           const std::string& displayName) {
    char folder[] = "/tmp/tolvane-wm-XXXXXX";
    if (!mkdtemp(folder))
        throw std::runtime_error("mkdtemp failed");
    home = folder;
    pid = fork();
    if (pid == 0) {
        // A group of its own, so that what it starts ends with it.
        setpgid(0, 0);
        setenv("DISPLAY", displayName.c_str(), 1);
        setenv("HOME", home.c_str(), 1);
        // Its messages are no part of the test's output.
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        // xfwm4 reads its settings through xfconfd, which a session bus of its own starts.
        execlp("dbus-run-session", "dbus-run-session", "--", program.c_str(),
               static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid > 0)
        setpgid(pid, pid);
    Display* display = XOpenDisplay(displayName.c_str());
    const bool started =
        pid > 0 && display &&
        WaitUntil([&] { return WindowManagerAnnounced(display); }, std::chrono::seconds(20)) &&
        ManagesNewWindows(display);
    if (display)
        XCloseDisplay(display);
    if (!started) {
        Stop();
        std::filesystem::remove_all(home);
        throw std::runtime_error(program + " did not take the screen (is it installed?)");
    }
}

void WindowManagerProcess::Stop() {
    if (pid > 0)
        kill(-pid, SIGTERM);
    StopChild(pid, kStopGrace);
    if (pid > 0)
        kill(-pid, SIGKILL);  // whatever of its group outlived it
}

WindowManagerProcess::~WindowManagerProcess() {
    Stop();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    // The steady clock does not jump when the system time is set.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        // The condition gets one last try after the deadline, as it may have come true since the
        // check above; even a timeout of zero tests it.
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace testsupport
