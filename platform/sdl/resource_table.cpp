// The program's resource lookup and the table of the resources handed out so far.
#include "platform/sdl/resource_table.h"

namespace tolvane::platform {
namespace {

// Installed once by the program; a plain function pointer, so it is set before any constructor
// runs and needs no application object.
constinit ResourceLookup installedLookup = nullptr;

}  // namespace

void SetResourceLookup(ResourceLookup lookup) {
    installedLookup = lookup;
}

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
