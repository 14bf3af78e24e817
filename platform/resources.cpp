// Resources by type and numeric id through the program's lookup function. FindResource hands out a
// view of the program's own bytes, remembered in the application's table so that sndPlaySound can
// tell a resource's size from its address.
#include "platform/resources.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <string>

#include "platform/sdl/resource_table.h"
#include "platform/sdl/session.h"

namespace {

// Installed once by the program; a plain function pointer, so it is set before any constructor
// runs and needs no application object.
constinit ResourceLookup installedLookup = nullptr;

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

namespace tolvane::platform {

std::span<const std::uint8_t> FindResourceBytes(std::string_view type, std::int32_t id) {
    return installedLookup ? installedLookup(type, id) : std::span<const std::uint8_t>{};
}

std::optional<std::size_t> ResourceTable::SizeAt(const void* memory) const {
    for (const ResourceView& view : found_) {
        if (view.memory.bytes.data() == memory)
            return view.memory.bytes.size();
    }
    return std::nullopt;
}

const ResourceView* ResourceTable::Find(std::string_view type, std::int32_t id) {
    for (const ResourceView& view : found_) {
        if (view.type == type && view.id == id)
            return &view;
    }
    const auto bytes = FindResourceBytes(type, id);
    if (bytes.empty())
        return nullptr;
    found_.push_back({std::string(type), id, {bytes}});
    return &found_.back();
}

}  // namespace tolvane::platform

void AfxSetResourceLookup(ResourceLookup lookup) {
    installedLookup = lookup;
}

HRSRC FindResource(HMODULE module, const char* name, const char* type) {
    const auto id = NumericId(name);
    if (module || !id || !type)
        return nullptr;
    return tolvane::platform::ActiveSession().resources.Find(type, *id);
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
    return module || !resource ? nullptr : &resource->memory;
}

const void* LockResource(HGLOBAL memory) {
    return memory ? memory->bytes.data() : nullptr;
}
