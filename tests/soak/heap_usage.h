// The bytes of heap the process holds allocated, from the allocator in use: glibc's malloc, or
// AddressSanitizer's in a sanitized build (which glibc's statistics would not see).
#pragma once

#include <cstddef>

std::size_t HeapBytesInUse();
