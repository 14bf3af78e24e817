// Resources by type and numeric id through the program's lookup function. A resource found through
// FindResource is copied into the application's table, so its memory stays valid (and writable,
// as the original platform's is) for as long as the application object lives.
#include "platform/resources.h"

#include <charconv>
#include <cstring>
#include <optional>

#include "platform/internal/resource_table.h"
#include "platform/internal/session.h"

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
    for (const ResourceInfo& info : found_) {
        if (info.memory.bytes.data() == memory)
            return info.memory.bytes.size();
    }
    return std::nullopt;
}

ResourceInfo* ResourceTable::Find(std::string_view type, std::int32_t id) {
    for (ResourceInfo& info : found_) {
        if (info.type == type && info.id == id)
            return &info;
    }
    const auto bytes = FindResourceBytes(type, id);
    if (bytes.empty())
        return nullptr;
    ResourceInfo& info = found_.emplace_back();
    info.type = type;
    info.id = id;
    info.memory.bytes.assign(bytes.begin(), bytes.end());
    return &info;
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

void* LockResource(HGLOBAL memory) {
    return memory ? memory->bytes.data() : nullptr;
}
