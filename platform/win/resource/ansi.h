// Text helpers of this area on top of the code-page calls.
#pragma once

#include <string>
#include <string_view>

namespace zyl::win::resource {

// False, leaving `out` alone, when the bytes are not valid UTF-8; else their
// Windows-1252 form ('?' for characters it lacks).
bool utf8_to_ansi(std::string_view text, std::string& out);

// Upper case as the ANSI code page has it, for name comparison; characters outside
// Windows-1252 stay as they are.
char16_t fold_case(char16_t c);

}  // namespace zyl::win::resource
