// Starts pulseaudio without its default configuration (-n), as root too (where it only warns),
// with its runtime folder and home in a fresh temporary folder, and waits until pactl reaches it.
#include "tests/support/pulse_server.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/child_stop.h"

namespace testsupport {
namespace {

// Runs pactl with the arguments against the server; its standard output, or nothing on failure.
std::optional<std::string> Pactl(const std::string& address, const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0)
        return std::nullopt;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        // Error text is dropped so that only standard output reaches the caller and the test's log
        // stays quiet.
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        // Set after the fork, so the test process keeps its own PULSE_SERVER.
        setenv("PULSE_SERVER", address.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>("pactl")};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp("pactl", argv.data());
        // Reached only when execvp fails. _exit skips the exit handlers copied from the test
        // process, and the non-zero status makes the parent return nothing.
        _exit(127);
    }
    // While the parent held this end open, the read loop below would never see the end of the
    // output.
    close(fds[1]);
    std::string out;
    char buffer[4096];
    // The pipe is emptied before waitpid, since a pactl with more output than the pipe holds would
    // block on writing and never exit.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return std::nullopt;
    return out;
}

constexpr std::chrono::milliseconds kStopGrace{3000};

}  // namespace

PulseServer::PulseServer(NullSink sink, Launch launch) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tolvane-pulse-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a folder for the sound server");
    dir_ = pattern;
    address_ = "unix:" + dir_ + "/native";
    sinkModule_ = std::string("module-null-sink sink_name=null") +
                  (sink == NullSink::LowLatency ? " norewinds=1" : "");
    if (launch == Launch::Now)
        Start();
}

void PulseServer::Start() {
    // The socket path must be the one in address_, or pactl and the clients would look in the
    // wrong place.
    const std::string protocolModule =
        "module-native-protocol-unix auth-anonymous=1 socket=" + dir_ + "/native";
    const std::string log = dir_ + "/log";
    pid_ = fork();
    if (pid_ == 0) {
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
        setenv("HOME", dir_.c_str(), 1);
        // Without daemonizing, the server stays the forked process itself, so pid_ is right for
        // signals and waiting. The idle time of -1 keeps it running while no client is connected.
        execlp("pulseaudio", "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
               "--use-pid-file=no", "--realtime=no", "--high-priority=no", "-L",
               sinkModule_.c_str(), "-L", protocolModule.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // A loaded machine may take a while to start it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Ends when pactl gets an answer, or when pid_ becomes -1 because the server exited or the
    // deadline passed. A failed fork leaves pid_ negative and skips the loop.
    while (pid_ > 0 && !Pactl(address_, {"info"})) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_ ||
            std::chrono::steady_clock::now() > deadline) {
            StopChild(pid_, kStopGrace);
            pid_ = -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (pid_ <= 0) {
        // When the constructor called Start, the throw below means that the destructor never runs,
        // so the folder is removed here.
        std::filesystem::remove_all(dir_);
        throw std::runtime_error(
            "the PulseAudio server did not start (are pulseaudio and pulseaudio-utils installed?)");
    }
}

void PulseServer::Stop() {
    // Remembers whether the signal was really sent, so Continue resumes only a server that was
    // stopped here.
    stopped_ = pid_ > 0 && kill(pid_, SIGSTOP) == 0;
}

void PulseServer::Continue() {
    // The flag is cleared in the same step, which makes a second Continue do nothing.
    if (std::exchange(stopped_, false))
        kill(pid_, SIGCONT);
}

PulseServer::~PulseServer() {
    // A stopped process does not act on a polite request to end until it goes on, so this comes
    // before StopChild.
    Continue();
    StopChild(pid_, kStopGrace);
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

std::string PulseServer::SinkInputs() const {
    return Pactl(address_, {"list", "sink-inputs"}).value_or("(pactl failed)");
}

int PulseServer::StreamsOf(pid_t process) const {
    const auto listing = Pactl(address_, {"list", "sink-inputs"});
    if (!listing)
        return -1;
    // The closing quote belongs to the search text: without it process 12 would also count the
    // streams of process 123.
    const std::string property = "application.process.id = \"" + std::to_string(process) + "\"";
    int count = 0;
    for (std::size_t at = listing->find(property); at != std::string::npos;
         at = listing->find(property, at + 1))
        ++count;
    return count;
}

bool PulseServer::SuspendSink(bool suspend) const {
    // "null" is the sink_name given to the module in the constructor.
    return Pactl(address_, {"suspend-sink", "null", suspend ? "1" : "0"}).has_value();
}

}  // namespace testsupport
