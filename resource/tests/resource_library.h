// The resource library loaded once for all tests, the way the program loads it.
#pragma once

#include "win/resource_readers.h"
#include "win/module.h"
#include "win/resource.h"

#include <span>
#include <string>

namespace resource_tests {

// Resource.dll from the application folder; fails the calling test when it is missing.
HMODULE Library();

// The bytes of a resource of the library; empty when it is missing.
std::span<const uint8_t> Bytes(LPCSTR name, LPCSTR type);

// The number of resources of a type.
int CountOf(LPCSTR type);

}  // namespace resource_tests
