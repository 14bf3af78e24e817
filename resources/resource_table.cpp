// Looks resources up among the embedded files, whose keys are "<type>/<id>".
#include "resources/resource_table.h"

#include <string>

#include "tolvane_resource_files.h"

std::span<const std::uint8_t> FindProgramResource(std::string_view type, std::int32_t id) {
    const std::string key = std::string(type) + "/" + std::to_string(id);
    for (const EmbeddedFile& file : ProgramResourceFiles()) {
        if (file.key == key)
            return file.bytes;
    }
    return {};
}
