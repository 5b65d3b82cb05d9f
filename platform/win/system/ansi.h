// Windows-1252 helpers of the system area, over the base area's code-page calls.
#pragma once

#include <string>
#include <string_view>

#include "win/codepage.h"

namespace win::system {

using win::AnsiFromUtf8;
using win::Utf16FromAnsi;
using win::Utf8FromAnsi;

inline char AnsiToUpper(char c) { return static_cast<char>(win::AnsiToUpper(static_cast<unsigned char>(c))); }
inline char AnsiToLower(char c) { return static_cast<char>(win::AnsiToLower(static_cast<unsigned char>(c))); }

std::string AnsiUpper(std::string_view text);
bool AnsiEqualNoCase(std::string_view a, std::string_view b);

}  // namespace win::system
