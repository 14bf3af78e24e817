// What the platform does differently on each operating system, one small source file per system
// chosen by the build (host_system_linux.cpp, host_system_windows.cpp): the rest of the layer calls
// these and has no system #ifs of its own.
#pragma once

struct SDL_Window;

namespace tolvane::platform::host_system {

// Before SDL's video starts: which of SDL's video drivers it may try, and what a driver needs in
// place before it starts.
void PrepareVideoStart();

// After the video driver could not give the window a framebuffer of its own: prepares the next
// window so that it gets one where the system allows (X11 on a 30-bit screen: another visual);
// false where nothing would change.
bool PrepareWindowWithFramebuffer(SDL_Window* window);

// Once, before the program's start-up: a lost display connection is to end the program at once,
// with its one line on standard error, never written into the display connection itself.
void EndOnLostDisplay();

// After each start of SDL's audio.
void AfterAudioStart();

// Tells the user why the program could not start, where they can see it.
void ReportStartupFailure(const char* line);

}  // namespace tolvane::platform::host_system
