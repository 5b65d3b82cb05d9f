// Windows-1252 text at the Linux edges of the system area: file names, environment,
// terminal output, ICU input. Characters with no place in 1252 become '?'.
#pragma once

#include <string>
#include <string_view>

namespace win::system {

std::string Utf8FromAnsi(std::string_view ansi);
std::string AnsiFromUtf8(std::string_view utf8);
std::u16string Utf16FromAnsi(std::string_view ansi);

// Case mapping of 1252 letters (ASCII, the accented Latin-1 letters, Š Œ Ž Ÿ).
char AnsiToUpper(char c);
char AnsiToLower(char c);
std::string AnsiUpper(std::string_view text);
bool AnsiEqualNoCase(std::string_view a, std::string_view b);

}  // namespace win::system
