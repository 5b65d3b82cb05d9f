// Windows-1252 text to and from UTF-8, for the framework's Linux edges (file names).
#pragma once

#include <string>

namespace framework {

std::string Cp1252ToUtf8(const std::string& text);
// Code points that Windows-1252 cannot hold, and malformed UTF-8, become '?'.
std::string Utf8ToCp1252(const std::string& utf8);

}  // namespace framework
