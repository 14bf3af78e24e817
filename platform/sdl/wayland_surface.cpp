// The window's pixels on Wayland through two wl_shm buffers of the program's own, in one memfd
// pool. Each buffer remembers the rectangles it lacks of the drawing; an update brings a released
// buffer up to date, attaches it with the new rectangles damaged and commits. The registry, wl_shm
// and the buffers live on an event queue of this object's own, read without blocking, so SDL's
// dispatching of its own queue is left as it is. Nothing here draws or scales.
#include "platform/sdl/wayland_surface.h"

#include <SDL_syswm.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/sdl/rect_math.h"
#include "platform/sdl/sdl_ptr.h"

namespace tolvane::platform {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long an update waits for the compositor to release a buffer before it keeps its rectangles
// for a later update: a compositor answers within a millisecond; a stopped one must not stop us.
constexpr milliseconds kReleaseWait{4};
// How long opening waits for the compositor's list of globals.
constexpr milliseconds kOpenWait{1000};
// Beyond this many rectangles a list is replaced by their bounding rectangle: enough for the
// scorer's blink (36 cells, the same each time) to be copied cell by cell, not as the wide
// rectangle around them.
constexpr std::size_t kMaxRects = 64;
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_XRGB8888;  // wl_shm's XRGB8888
constexpr int kBytesPerPixel = 4;

std::string ErrnoText(const char* call) {
    return std::string(call) + ": " + std::strerror(errno);
}

}  // namespace

struct WaylandSurface::State {
    struct Buffer {
        wl_buffer* proxy = nullptr;
        SurfacePtr pixels;  // the buffer's memory in the pool
        bool busy = false;  // attached and not yet released by the compositor
        std::vector<CRect> lacking;
    };

    SDL_Window* window = nullptr;
    wl_display* display = nullptr;
    wl_surface* surface = nullptr;  // SDL's
    wl_event_queue* queue = nullptr;
    wl_display* displayOnQueue = nullptr;  // a wrapper of the display whose objects use our queue
    wl_registry* registry = nullptr;
    wl_shm* shm = nullptr;
    void* memory = MAP_FAILED;
    std::size_t memoryBytes = 0;
    std::array<Buffer, 2> buffers;
    SurfacePtr canvas;
    std::vector<CRect> damage;  // drawn since the last commit
    bool hidden = false;        // SDL took the buffer off when it hid the window
    std::string failure;

    ~State() {
        ReleaseBuffers();
        if (shm)
            wl_shm_destroy(shm);
        if (registry)
            wl_registry_destroy(registry);
        if (displayOnQueue)
            wl_proxy_wrapper_destroy(displayOnQueue);
        if (queue)
            wl_event_queue_destroy(queue);
    }

    void Fail(std::string reason) {
        if (failure.empty())
            failure = std::move(reason);
    }

    // Fails with the connection's error if it has one.
    bool ConnectionBroken() {
        const int code = wl_display_get_error(display);
        if (code == 0)
            return false;
        if (code == EPROTO) {
            const wl_interface* interface = nullptr;
            const std::uint32_t error = wl_display_get_protocol_error(display, &interface, nullptr);
            Fail("the Wayland compositor reported protocol error " + std::to_string(error) +
                 " on " + (interface ? interface->name : "an unknown object"));
        } else {
            Fail(std::string("the connection to the Wayland compositor failed: ") +
                 std::strerror(code));
        }
        return true;
    }

    // Fails with the connection's error, or else with the failed call and errno. False, for the
    // caller to return.
    bool FailedAfter(const char* call) {
        const std::string reason = ErrnoText(call);
        if (!ConnectionBroken())
            Fail("the connection to the Wayland compositor failed: " + reason);
        return false;
    }

    // Sends what is queued, reads what the compositor has sent within the timeout and handles the
    // events of our queue; the events of SDL's queue wait there for SDL. False once failed.
    bool Pump(milliseconds timeout) {
        if (!failure.empty() || ConnectionBroken())
            return false;
        while (wl_display_prepare_read_queue(display, queue) != 0) {
            if (wl_display_dispatch_queue_pending(display, queue) < 0)
                return FailedAfter("wl_display_dispatch_queue_pending");
        }
        // A full socket (EAGAIN) is sent later, by this or by SDL's next flush.
        if (wl_display_flush(display) < 0 && errno != EAGAIN) {
            FailedAfter("wl_display_flush");
            wl_display_cancel_read(display);
            return false;
        }
        pollfd readable{wl_display_get_fd(display), POLLIN, 0};
        if (poll(&readable, 1, static_cast<int>(timeout.count())) > 0) {
            if (wl_display_read_events(display) < 0)
                return FailedAfter("wl_display_read_events");
        } else {
            wl_display_cancel_read(display);
        }
        if (wl_display_dispatch_queue_pending(display, queue) < 0)
            return FailedAfter("wl_display_dispatch_queue_pending");
        return true;
    }

    // Pumps until the condition holds, for at most the given time.
    bool PumpUntil(const auto& condition, milliseconds limit) {
        const Clock::time_point deadline = Clock::now() + limit;
        while (!condition()) {
            const Clock::time_point now = Clock::now();
            if (now >= deadline || !Pump(std::chrono::ceil<milliseconds>(deadline - now)))
                return false;
        }
        return true;
    }

    bool Roundtrip(milliseconds limit) {
        bool done = false;
        static constexpr wl_callback_listener kDone{
            [](void* data, wl_callback*, std::uint32_t) { *static_cast<bool*>(data) = true; }};
        wl_callback* callback = wl_display_sync(displayOnQueue);
        wl_callback_add_listener(callback, &kDone, &done);
        PumpUntil([&] { return done; }, limit);
        wl_callback_destroy(callback);
        return done;
    }

    void ReleaseBuffers() {
        for (Buffer& buffer : buffers) {
            if (buffer.proxy)
                wl_buffer_destroy(buffer.proxy);
            buffer = Buffer{};
        }
        if (memory != MAP_FAILED)
            munmap(memory, memoryBytes);
        memory = MAP_FAILED;
        memoryBytes = 0;
    }

    // Two buffers of the given size in a new pool, each lacking everything, and a canvas of that
    // size holding what fits of the old one.
    bool Allocate(int w, int h, std::string* error) {
        const std::size_t stride = static_cast<std::size_t>(w) * kBytesPerPixel;
        const std::size_t bufferBytes = stride * static_cast<std::size_t>(h);
        const std::size_t totalBytes = bufferBytes * buffers.size();
        if (w <= 0 || h <= 0 || totalBytes > INT32_MAX) {
            *error = "no shared-memory buffers for a window of " + std::to_string(w) + " x " +
                     std::to_string(h);
            return false;
        }
        SurfacePtr canvasNow(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kPixelFormat));
        if (!canvasNow) {
            *error = std::string("SDL_CreateRGBSurfaceWithFormat: ") + SDL_GetError();
            return false;
        }
        const int fd = memfd_create("tolvane-window", MFD_CLOEXEC);
        if (fd < 0) {
            *error = ErrnoText("memfd_create");
            return false;
        }
        void* mapped = MAP_FAILED;
        if (ftruncate(fd, static_cast<off_t>(totalBytes)) != 0) {
            *error = ErrnoText("ftruncate");
        } else {
            mapped = mmap(nullptr, totalBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            if (mapped == MAP_FAILED)
                *error = ErrnoText("mmap");
        }
        if (mapped == MAP_FAILED) {
            close(fd);
            return false;
        }
        if (canvas) {
            SDL_Rect kept{0, 0, std::min(w, canvas->w), std::min(h, canvas->h)};
            SDL_BlitSurface(canvas.get(), &kept, canvasNow.get(), &kept);
        }
        ReleaseBuffers();
        memory = mapped;
        memoryBytes = totalBytes;
        canvas = std::move(canvasNow);

        static constexpr wl_buffer_listener kRelease{
            [](void* data, wl_buffer*) { static_cast<Buffer*>(data)->busy = false; }};
        wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(totalBytes));
        close(fd);  // the compositor has its own copy of the descriptor
        const CRect whole{0, 0, w, h};
        for (std::size_t i = 0; i < buffers.size(); ++i) {
            Buffer& buffer = buffers[i];
            buffer.proxy = wl_shm_pool_create_buffer(
                pool, static_cast<std::int32_t>(i * bufferBytes), w, h,
                static_cast<std::int32_t>(stride), WL_SHM_FORMAT_XRGB8888);
            wl_buffer_add_listener(buffer.proxy, &kRelease, &buffer);
            buffer.pixels.reset(
                SDL_CreateRGBSurfaceWithFormatFrom(static_cast<char*>(memory) + i * bufferBytes, w,
                                                   h, 32, static_cast<int>(stride), kPixelFormat));
            buffer.lacking.assign(1, whole);
        }
        wl_shm_pool_destroy(pool);  // the buffers keep the pool's memory
        damage.assign(1, whole);
        return true;
    }

    Buffer* ReleasedBuffer() {
        const auto released = std::ranges::find(buffers, false, &Buffer::busy);
        return released == buffers.end() ? nullptr : &*released;
    }

    void CopyLacking(Buffer& buffer) {
        const auto* from = static_cast<const unsigned char*>(canvas->pixels);
        auto* to = static_cast<unsigned char*>(buffer.pixels->pixels);
        for (const CRect& r : buffer.lacking) {
            const std::size_t bytes = static_cast<std::size_t>(r.Width()) * kBytesPerPixel;
            for (int y = r.top; y < r.bottom; ++y) {
                const std::size_t offset = static_cast<std::size_t>(y) * canvas->pitch +
                                           static_cast<std::size_t>(r.left) * kBytesPerPixel;
                std::memcpy(to + offset, from + offset, bytes);
            }
        }
        buffer.lacking.clear();
    }

    void Present() {
        if (!failure.empty() || damage.empty())
            return;
        if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN)) {
            hidden = true;
            return;
        }
        if (std::exchange(hidden, false))
            damage.assign(1, CRect{0, 0, canvas->w, canvas->h});
        if (!Pump(milliseconds(0)))
            return;
        PumpUntil([this] { return ReleasedBuffer() != nullptr; }, kReleaseWait);
        Buffer* buffer = ReleasedBuffer();
        if (!buffer || !failure.empty())
            return;
        CopyLacking(*buffer);
        wl_surface_attach(surface, buffer->proxy, 0, 0);
        const bool inBufferPixels = wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface)) >=
                                    WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION;
        const auto damageCall = inBufferPixels ? wl_surface_damage_buffer : wl_surface_damage;
        for (const CRect& r : damage)
            damageCall(surface, r.left, r.top, r.Width(), r.Height());
        wl_surface_commit(surface);
        buffer->busy = true;
        damage.clear();
        Pump(milliseconds(0));
    }
};

std::unique_ptr<WaylandSurface> WaylandSurface::Open(SDL_Window* window, std::string* error) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) {
        *error = std::string("SDL_GetWindowWMInfo: ") + SDL_GetError();
        return nullptr;
    }
    if (info.subsystem != SDL_SYSWM_WAYLAND) {
        *error = "the window is not one of SDL's Wayland driver";
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->window = window;
    state->display = info.info.wl.display;
    state->surface = info.info.wl.surface;
    state->queue = wl_display_create_queue(state->display);
    state->displayOnQueue = static_cast<wl_display*>(wl_proxy_create_wrapper(state->display));
    if (!state->queue || !state->displayOnQueue) {
        *error = "no event queue for the window's buffers";
        return nullptr;
    }
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(state->displayOnQueue), state->queue);
    state->registry = wl_display_get_registry(state->displayOnQueue);
    static constexpr wl_registry_listener kGlobals{
        [](void* data, wl_registry* registry, std::uint32_t name, const char* interface,
           std::uint32_t) {
            auto* s = static_cast<State*>(data);
            if (!s->shm && std::strcmp(interface, wl_shm_interface.name) == 0)
                s->shm =
                    static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
        },
        [](void*, wl_registry*, std::uint32_t) {}};
    wl_registry_add_listener(state->registry, &kGlobals, state.get());
    if (!state->Roundtrip(kOpenWait)) {
        *error = state->failure.empty() ? "the Wayland compositor did not answer within 1 s"
                                        : state->failure;
        return nullptr;
    }
    if (!state->shm) {
        *error = "the Wayland compositor offers no shared memory (wl_shm)";
        return nullptr;
    }
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    if (!state->Allocate(w, h, error))
        return nullptr;
    return std::unique_ptr<WaylandSurface>(new WaylandSurface(std::move(state)));
}

WaylandSurface::WaylandSurface(std::unique_ptr<State> state) : state_(std::move(state)) {}
WaylandSurface::~WaylandSurface() = default;

SDL_Surface* WaylandSurface::Surface() {
    State& s = *state_;
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(s.window, &w, &h);
    if (s.failure.empty() && (w != s.canvas->w || h != s.canvas->h)) {
        std::string error;
        if (!s.Allocate(w, h, &error))
            s.Fail(error);
    }
    return s.canvas.get();
}

void WaylandSurface::Update(const SDL_Rect* rects, int count) {
    State& s = *state_;
    const CRect whole{0, 0, s.canvas->w, s.canvas->h};
    for (int i = 0; i < count; ++i) {
        const CRect visible =
            Intersect(RectAt(rects[i].x, rects[i].y, rects[i].w, rects[i].h), whole);
        AddToShow(s.damage, visible, kMaxRects);
        for (State::Buffer& buffer : s.buffers)
            AddToShow(buffer.lacking, visible, kMaxRects);
    }
    s.Present();
}

bool WaylandSurface::Waiting() const {
    return state_->failure.empty() && !state_->damage.empty();
}

const std::string& WaylandSurface::Failure() const {
    return state_->failure;
}

}  // namespace tolvane::platform
