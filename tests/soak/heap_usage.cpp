// Heap statistics of glibc (every arena and the mapped blocks) or of AddressSanitizer.
#include "tests/soak/heap_usage.h"

#if defined(__SANITIZE_ADDRESS__)
// Part of the sanitizers' allocator interface; GCC installs no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();

std::size_t HeapBytesInUse() {
    return __sanitizer_get_current_allocated_bytes();
}
#else
#include <malloc.h>

std::size_t HeapBytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}
#endif
