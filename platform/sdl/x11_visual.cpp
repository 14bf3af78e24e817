// SDL's X11 framebuffer knows pixel formats of 8 bits a channel and 16-bit ones; a 30-bit default
// visual has no SDL format. Such screens also offer a 32-bit visual of 8 bits a channel (for
// windows with alpha): every pixel the program draws is opaque, so the window looks the same.
// The window's full-screen state and its focus go through SDL's own connection, on the main thread
// as every SDL video call.
#include "platform/sdl/x11_visual.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>
#include <dlfcn.h>

#include <string>
#include <utility>

namespace tolvane::platform {
namespace {

// SDL's connection and the X window of an X11 window, else no display.
std::pair<Display*, Window> XWindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return {nullptr, 0};
    return {info.info.x11.display, info.info.x11.window};
}

// The id of a TrueColor visual of that depth with 8-bit channels in the usual places, or 0.
VisualID FindEightBitVisual(Display* display, int depth) {
    XVisualInfo wanted{};
    wanted.screen = DefaultScreen(display);
    wanted.depth = depth;
    wanted.c_class = TrueColor;
    wanted.red_mask = 0xFF0000;
    wanted.green_mask = 0x00FF00;
    wanted.blue_mask = 0x0000FF;
    constexpr long kMatch = VisualScreenMask | VisualDepthMask | VisualClassMask |
                            VisualRedMaskMask | VisualGreenMaskMask | VisualBlueMaskMask;
    int count = 0;
    XVisualInfo* found = XGetVisualInfo(display, kMatch, &wanted, &count);
    const VisualID id = found && count > 0 ? found[0].visualid : 0;
    if (found)
        XFree(found);
    return id;
}

// The RandR calls of the libXrandr SDL has loaded (SDL loads it itself, so the program does not
// link it); null where SDL has not.
struct RandrCalls {
    decltype(&XRRGetScreenResourcesCurrent) resources = nullptr;
    decltype(&XRRFreeScreenResources) freeResources = nullptr;
    decltype(&XRRGetOutputPrimary) primary = nullptr;
    decltype(&XRRGetOutputInfo) output = nullptr;
    decltype(&XRRFreeOutputInfo) freeOutput = nullptr;
    decltype(&XRRGetCrtcInfo) crtc = nullptr;
    decltype(&XRRFreeCrtcInfo) freeCrtc = nullptr;

    bool Complete() const {
        return resources && freeResources && primary && output && freeOutput && crtc && freeCrtc;
    }
};

template <class Call>
void Find(void* library, const char* name, Call* call) {
    *call = reinterpret_cast<Call>(dlsym(library, name));
}

RandrCalls LoadedRandr() {
    RandrCalls calls;
    // RTLD_NOLOAD: only the copy SDL loaded, never a second one (SDL 2.26.5 loads it at run
    // time).
    void* library = dlopen("libXrandr.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!library)
        return calls;
    Find(library, "XRRGetScreenResourcesCurrent", &calls.resources);
    Find(library, "XRRFreeScreenResources", &calls.freeResources);
    Find(library, "XRRGetOutputPrimary", &calls.primary);
    Find(library, "XRRGetOutputInfo", &calls.output);
    Find(library, "XRRFreeOutputInfo", &calls.freeOutput);
    Find(library, "XRRGetCrtcInfo", &calls.crtc);
    Find(library, "XRRFreeCrtcInfo", &calls.freeCrtc);
    // SDL keeps it loaded while its video runs; this reference goes at once.
    dlclose(library);
    return calls;
}

// The rectangle of the output's CRTC, false where the output is not lit.
bool OutputBounds(const RandrCalls& randr, Display* display, XRRScreenResources* resources,
                  RROutput output, SDL_Rect* bounds) {
    XRROutputInfo* info = randr.output(display, resources, output);
    if (!info)
        return false;
    bool lit = false;
    if (info->crtc != 0) {
        if (XRRCrtcInfo* crtc = randr.crtc(display, resources, info->crtc)) {
            lit = crtc->width > 0 && crtc->height > 0;
            *bounds = {crtc->x, crtc->y, static_cast<int>(crtc->width),
                       static_cast<int>(crtc->height)};
            randr.freeCrtc(crtc);
        }
    }
    randr.freeOutput(info);
    return lit;
}

}  // namespace

bool UseEightBitVisual(SDL_Window* window) {
    const auto [display, xWindow] = XWindowOf(window);
    if (!display)
        return false;
    VisualID id = FindEightBitVisual(display, 24);
    if (id == 0)
        id = FindEightBitVisual(display, 32);
    if (id == 0)
        return false;
    const std::string wanted = std::to_string(id);
    const char* current = SDL_GetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID);
    if (current && wanted == current)
        return false;
    SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, wanted.c_str());
    return true;
}

void AskForFullScreen(SDL_Window* window) {
    const auto [display, xWindow] = XWindowOf(window);
    if (!display)
        return;
    // Before the first map the client sets the state itself; the window manager reads it then.
    // Set behind SDL's back on its window (checked against SDL 2.26.5).
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    XChangeProperty(display, xWindow, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&fullScreen), 1);
    XFlush(display);
}

bool Viewable(SDL_Window* window) {
    const auto [display, xWindow] = XWindowOf(window);
    if (!display)
        return true;  // not X: the driver's own focus call decides
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, xWindow, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

void BeforeDestroy(SDL_Window* window) {
    const auto [display, xWindow] = XWindowOf(window);
    if (!display)
        return;
    // SDL 2.26.5 hides a window it still counts as shown before destroying it: it withdraws the X
    // window and blocks in XIfEvent until that window's UnmapNotify. A window destroyed by another
    // client (its frame destroyed with it) sends none, and SDL would not see that the query behind
    // its "is it mapped" answer failed. The notice it waits for is put in Xlib's queue instead;
    // the X error of the failed query is one the error handler lets pass.
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, xWindow, &attributes) != 0)
        return;
    XEvent unmapped{};
    unmapped.xunmap.type = UnmapNotify;
    unmapped.xunmap.display = display;
    unmapped.xunmap.event = xWindow;
    unmapped.xunmap.window = xWindow;
    XPutBackEvent(display, &unmapped);
}

void WatchScreenSize(SDL_Window* window) {
    const auto [display, xWindow] = XWindowOf(window);
    if (!display)
        return;
    // Added to what SDL selects on the root itself.
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, root, &attributes))
        XSelectInput(display, root, attributes.your_event_mask | StructureNotifyMask);
}

bool IsScreenResize(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    return x.type == ConfigureNotify && x.xconfigure.window == DefaultRootWindow(x.xany.display);
}

bool PrimaryMonitorNow(SDL_Window* window, SDL_Rect* bounds) {
    const RandrCalls randr = LoadedRandr();
    Display* display = randr.Complete() ? XWindowOf(window).first : nullptr;
    if (!display)
        return false;
    const Window root = DefaultRootWindow(display);
    XRRScreenResources* resources = randr.resources(display, root);
    if (!resources)
        return false;
    bool found = OutputBounds(randr, display, resources, randr.primary(display, root), bounds);
    for (int i = 0; i < resources->noutput && !found; ++i)
        found = OutputBounds(randr, display, resources, resources->outputs[i], bounds);
    randr.freeResources(resources);
    return found;
}

bool WindowManagerRuns(SDL_Window* window) {
    const auto [display, xWindow] = XWindowOf(window);
    if (!display)
        return true;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool present =
        XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) == Success &&
        type == XA_WINDOW && count == 1;
    if (data)
        XFree(data);
    return present;
}

}  // namespace tolvane::platform
