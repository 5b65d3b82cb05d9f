// Windows-1252 conversions this area needs for resource texts.
#pragma once

#include <string>
#include <string_view>

namespace zyl::win::resource {

// Characters Windows-1252 lacks become '?'; surrogate pairs count as one.
std::string utf16_to_ansi(std::u16string_view text);
std::u16string ansi_to_utf16(std::string_view text);
// False when the bytes are not valid UTF-8.
bool utf8_to_ansi(std::string_view text, std::string& out);

// Upper case of the Latin letters Windows-1252 has, for name comparison.
char16_t fold_case(char16_t c);

}  // namespace zyl::win::resource
