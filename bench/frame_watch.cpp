// Start-up timer as an X client sees it: starts a command (or only watches) and polls the X
// server's screen until every probe pixel shows its colour, then prints the milliseconds since the
// fork. It does not judge the figure; the scripts in bench/ take medians and ratios.
//
//   tolvane_frame_watch [--timeout-ms N] X,Y=RRGGBB ... -- COMMAND [ARGS...]
//       forks COMMAND, prints "first_frame_ms T" when the probes match and "cpu_ms C", the CPU
//       time COMMAND's threads had used by then (less disturbed than T by a busy machine), then
//       ends COMMAND with SIGTERM and prints "exit_status S" (0 when it shut down cleanly).
//   tolvane_frame_watch [--timeout-ms N] X,Y=RRGGBB ...
//       only waits until the probes match (for a program already started); prints nothing.
// The child gets TOLVANE_TRACE_T0_NS: the CLOCK_MONOTONIC time of the fork, for the start-up
// trace library. Exits 2 on bad arguments, 3 when the probes never matched in time.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

struct Probe {
    int x = 0;
    int y = 0;
    unsigned long rgb = 0;
};

struct Options {
    std::vector<Probe> probes;
    std::vector<char*> command;  // null-terminated for execvp; empty when only watching
    std::chrono::milliseconds timeout{10000};
};

template <typename T>
bool ParseNumber(std::string_view text, T& value, int base = 10) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

// "X,Y=RRGGBB"
std::optional<Probe> ParseProbe(std::string_view text) {
    const auto comma = text.find(',');
    const auto equals = text.find('=');
    if (comma == std::string_view::npos || equals == std::string_view::npos || equals < comma)
        return std::nullopt;
    Probe probe;
    if (!ParseNumber(text.substr(0, comma), probe.x) ||
        !ParseNumber(text.substr(comma + 1, equals - comma - 1), probe.y) ||
        !ParseNumber(text.substr(equals + 1), probe.rgb, 16)) {
        return std::nullopt;
    }
    return probe;
}

std::optional<Options> ParseArguments(int argc, char** argv) {
    Options options;
    int i = 1;
    for (; i < argc && std::string_view(argv[i]) != "--"; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--timeout-ms" && i + 1 < argc) {
            int ms = 0;
            if (!ParseNumber(std::string_view(argv[++i]), ms))
                return std::nullopt;
            options.timeout = std::chrono::milliseconds(ms);
        } else if (const auto probe = ParseProbe(arg)) {
            options.probes.push_back(*probe);
        } else {
            std::fprintf(stderr, "frame_watch: not a probe X,Y=RRGGBB: %s\n", argv[i]);
            return std::nullopt;
        }
    }
    for (++i; i < argc; ++i)
        options.command.push_back(argv[i]);
    if (!options.command.empty())
        options.command.push_back(nullptr);
    if (options.probes.empty())
        return std::nullopt;
    return options;
}

unsigned long ScreenRgb(Display* display, int x, int y) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return ~0ul;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

bool AllMatch(Display* display, const std::vector<Probe>& probes) {
    for (const Probe& probe : probes) {
        if (ScreenRgb(display, probe.x, probe.y) != probe.rgb)
            return false;
    }
    return true;
}

bool WaitForProbes(Display* display, const Options& options,
                   std::chrono::steady_clock::time_point start) {
    while (!AllMatch(display, options.probes)) {
        if (std::chrono::steady_clock::now() - start > options.timeout)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    return true;
}

std::int64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// CPU time of the live threads of process pid, in milliseconds, from their schedstat.
double CpuMs(pid_t pid) {
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    double ns = 0;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream stat(task.path() / "schedstat");
        double onCpu = 0;
        if (stat >> onCpu)
            ns += onCpu;
    }
    return ns / 1e6;
}

int EndChild(pid_t child) {
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseArguments(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: tolvane_frame_watch [--timeout-ms N] X,Y=RRGGBB ... [-- COMMAND]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "frame_watch: cannot open the X display\n");
        return 2;
    }
    if (options->command.empty()) {
        const bool seen = WaitForProbes(display, *options, std::chrono::steady_clock::now());
        XCloseDisplay(display);
        return seen ? 0 : 3;
    }
    if (AllMatch(display, options->probes)) {
        std::fprintf(stderr, "frame_watch: the probes match before the program has started\n");
        XCloseDisplay(display);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::string t0 = std::to_string(MonotonicNs());
    const pid_t child = fork();
    if (child == 0) {
        setenv("TOLVANE_TRACE_T0_NS", t0.c_str(), 1);
        execvp(options->command[0], options->command.data());
        _exit(127);
    }
    const bool seen = WaitForProbes(display, *options, start);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const double cpuMs = CpuMs(child);
    XCloseDisplay(display);
    if (seen) {
        std::printf("first_frame_ms %.2f\ncpu_ms %.2f\n",
                    std::chrono::duration<double, std::milli>(elapsed).count(), cpuMs);
    }
    std::printf("exit_status %d\n", EndChild(child));
    return seen ? 0 : 3;
}
