// The plain path of the skipped compose sequences, for the start-up benchmark: loaded with
// LD_PRELOAD, it ignores the program's setenv of XCOMPOSEFILE, so that Xlib's input method parses
// the locale's compose file as it would if the program did not skip it. Every other setenv goes
// through.
#include <dlfcn.h>

#include <cstring>

extern "C" int setenv(const char* name, const char* value, int overwrite) {
    if (std::strcmp(name, "XCOMPOSEFILE") == 0)
        return 0;
    using Setenv = int (*)(const char*, const char*, int);
    static const auto real = reinterpret_cast<Setenv>(dlsym(RTLD_NEXT, "setenv"));
    return real(name, value, overwrite);
}
