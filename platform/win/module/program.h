// Where the running program is and where it is mapped.
#pragma once

#include <string>

namespace zyl::win::module {

// The program's path as GetModuleFileName(NULL) gives it: the executable's file in
// program_folder().
std::string program_path();

// The load base of the executable: its HMODULE.
const void* program_base();

// The load base of the object that holds the address, or nullptr.
const void* module_base_of(const void* address);

}  // namespace zyl::win::module
