// The program's resources by type and numeric id, through a lookup function that the program
// installs; the platform never links the program's resource library itself.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/types.h"

// Returns the bytes of resource id of the given type ("BITMAP", "WAVE", "CURSOR", "ICON"), or an
// empty span when there is none. The bytes must stay as they are while an application object
// lives (the program's are static), since the layer hands out views of them.
using ResourceLookup = std::span<const std::uint8_t> (*)(std::string_view type, std::int32_t id);
void AfxSetResourceLookup(ResourceLookup lookup);

// name is the textual form of a numeric id, "#136"; module must be null (the program itself).
// Each step gives null when the resource is missing; LockResource gives the resource's own bytes,
// read-only, valid while the application object lives.
HRSRC FindResource(HMODULE module, const char* name, const char* type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
const void* LockResource(HGLOBAL memory);
