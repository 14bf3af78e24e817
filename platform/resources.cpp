// Resources by type and numeric id through the program's lookup function. FindResource hands out a
// view of the program's own bytes, remembered by the engine so that
// sndPlaySound can tell a resource's size from its address.
#include "platform/resources.h"

#include <charconv>
#include <cstring>
#include <optional>

#include "platform/engine.h"
#include "platform/window_objects.h"

namespace {

// "#136" → 136; anything else (named resources) → nothing.
std::optional<std::int32_t> NumericId(const char* name) {
    if (!name || name[0] != '#' || name[1] == '\0')
        return std::nullopt;
    const char* end = name + std::strlen(name);
    std::int32_t id = 0;
    const auto [rest, error] = std::from_chars(name + 1, end, id);
    if (error != std::errc() || rest != end || id < 0)
        return std::nullopt;
    return id;
}

}  // namespace

void AfxSetResourceLookup(ResourceLookup lookup) {
    tolvane::platform::SetResourceLookup(lookup);
}

HRSRC FindResource(HMODULE module, const char* name, const char* type) {
    const auto id = NumericId(name);
    if (module || !id || !type)
        return nullptr;
    return tolvane::platform::ActiveEngine().FindResource(type, *id);
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
    return module || !resource ? nullptr : &resource->memory;
}

const void* LockResource(HGLOBAL memory) {
    return memory ? memory->bytes.data() : nullptr;
}
