// Windows-1252 text from the UTF-8 of the test sources.
#pragma once

#include <string>

#include "win/codepage.h"

inline std::string A(const char* utf8) { return win::AnsiFromUtf8(utf8); }
