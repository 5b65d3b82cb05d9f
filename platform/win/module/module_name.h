// How a Windows module name becomes the path of a Linux shared object.
#pragma once

#include <string>
#include <string_view>

namespace zyl::win::module {

// True when the name carries a folder ('/' anywhere).
bool has_folder(std::string_view name);

// The file name with its ".dll" ending (any case) replaced by ".so" and its ".exe"
// ending dropped (programs have none); a name without an extension gets ".so", a
// name ending in '.' loses the dot and gets nothing, any other extension stays.
std::string shared_object_name(std::string_view name);

// The path LoadLibrary opens: a name with a folder as given (ending mapped), else
// the shared object in the program folder. When no file has that exact name, a
// file of the program folder whose name matches case-insensitively is taken, as
// the Windows file system would find it.
std::string module_path(std::string_view name);

// The part after the last '/'.
std::string_view file_part(std::string_view path);

bool equal_ignoring_case(std::string_view a, std::string_view b);

}  // namespace zyl::win::module
