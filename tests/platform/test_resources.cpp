// The tests' resource table behind the platform's lookup function pointer (which cannot carry
// state, so the table is this file's own).
#include "tests/platform/test_resources.h"

#include <map>
#include <string>
#include <utility>

#include "platform/resources.h"

namespace platform_test {
namespace {

std::map<std::pair<std::string, std::int32_t>, std::vector<std::uint8_t>> resources;

std::span<const std::uint8_t> Lookup(std::string_view type, std::int32_t id) {
    const auto it = resources.find({std::string(type), id});
    return it == resources.end() ? std::span<const std::uint8_t>{} : it->second;
}

}  // namespace

void SetTestResource(std::string_view type, std::int32_t id, std::vector<std::uint8_t> bytes) {
    resources[{std::string(type), id}] = std::move(bytes);
    AfxSetResourceLookup(Lookup);
}

void ClearTestResources() {
    resources.clear();
}

}  // namespace platform_test
