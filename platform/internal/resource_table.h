// The resources that FindResource has handed out, kept for the application's lifetime.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::platform {

struct ResourceMemory {
    std::vector<std::uint8_t> bytes;
};

struct ResourceInfo {
    std::string type;
    std::int32_t id = 0;
    ResourceMemory memory;
};

class ResourceTable {
  public:
    // The resource, copied from the program's lookup on first request; null when missing.
    ResourceInfo* Find(std::string_view type, std::int32_t id);
    // The size of the resource whose memory starts at memory, if it is one of these.
    std::optional<std::size_t> SizeAt(const void* memory) const;

  private:
    std::deque<ResourceInfo> found_;
};

}  // namespace tolvane::platform
