// The program's resources by type and numeric id, through a lookup function that the program
// installs; the platform never links the program's resource library itself.
#pragma once

#include "platform/types.h"

void AfxSetResourceLookup(ResourceLookup lookup);

// name is the textual form of a numeric id, "#136"; module must be null (the program itself).
// Each step gives null when the resource is missing; LockResource gives the resource's own bytes,
// read-only, valid while the application object lives.
HRSRC FindResource(HMODULE module, const char* name, const char* type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
const void* LockResource(HGLOBAL memory);
