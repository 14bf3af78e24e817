// Heap statistics of glibc (every arena and the mapped blocks) or of AddressSanitizer.
#include "tests/soak/heap_usage.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/allocator_interface.h>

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
