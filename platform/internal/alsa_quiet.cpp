// The silent libasound error handler, reached through the library SDL has already loaded, so the
// program neither links libasound nor needs its headers to build.
#include "platform/internal/alsa_quiet.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstring>

namespace tolvane::platform {
namespace {

// libasound's snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietAlsaIfInUse() {
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "alsa") != 0)
        return;
    // RTLD_NOLOAD: only the copy SDL loaded, never a second one.
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!library)
        return;
    if (auto set =
            reinterpret_cast<SetAlsaErrorHandler>(dlsym(library, "snd_lib_error_set_handler")))
        set(IgnoreAlsaError);
    dlclose(library);
}

}  // namespace tolvane::platform
