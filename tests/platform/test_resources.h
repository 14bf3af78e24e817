// A resource table for tests: bytes registered by type and id, served through the lookup function
// that the platform calls.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace platform_test {

// Registers (or replaces) a resource and installs the test lookup.
void SetTestResource(std::string_view type, std::int32_t id, std::vector<std::uint8_t> bytes);
void ClearTestResources();

}  // namespace platform_test
