// The resources that FindResource has handed out: views of the program's bytes, no copies, kept for
// the application's lifetime so that each lookup of a resource gives the same handle.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine.h"

namespace tolvane::platform {

// The bytes of resource id of type, or empty (no lookup installed, or no such resource).
std::span<const std::uint8_t> FindResourceBytes(std::string_view type, std::int32_t id);

class ResourceTable {
  public:
    // The resource as the program's lookup gives it; null when missing.
    const ResourceView* Find(std::string_view type, std::int32_t id);
    // The size of the resource whose bytes start at memory, if it is one of these.
    std::optional<std::size_t> SizeAt(const void* memory) const;

  private:
    std::deque<ResourceView> found_;
};

}  // namespace tolvane::platform
